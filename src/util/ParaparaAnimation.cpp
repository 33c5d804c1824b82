/*
 * Update starts the Flip routine whenever none is running, and Flip steps through the pictures by
 * way of Show.
 */
#include "util/ParaparaAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(ParaparaAnimation, b) {
    b.Field("spriteImage", &ParaparaAnimation::spriteImage)
        .Field("spriteTextures", &ParaparaAnimation::spriteTextures)
        .Field("animationFrameSeconds", &ParaparaAnimation::animationFrameSeconds)
        .Field("loop", &ParaparaAnimation::loop)
        .Field("debug", &ParaparaAnimation::debug);
}

void ParaparaAnimation::Update() {
    // The empty check matters: with loop set and no pictures, Flip would never reach its wait and
    // would spin forever.
    if (spriteTextures.empty() || _routine.IsRunning()) return;
    _routine = StartRoutine("Flip", Flip());
}

void ParaparaAnimation::Show(int index) {
    // The index is not checked here; Flip keeps it within the list.
    _shown = index;
    engine::Node* target = spriteImage.Get() ? spriteImage.Get() : GetNode();
    if (auto* image = target->GetComponent<engine::Image>()) image->picture = spriteTextures[index];
}

engine::Routine ParaparaAnimation::Flip() {
    do {
        // The size is read again at each step, so a list that shrinks during a pass ends the pass
        // early.
        for (int i = 0; i < static_cast<int>(spriteTextures.size()); ++i) {
            Show(i);
            co_await engine::WaitForSeconds(animationFrameSeconds);
        }
    } while (loop);
}
