#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// A flip-book: shows spriteTextures one after another, animationFrameSeconds each, on the image of
/// spriteImage (its own node when unset). With loop the passes follow each other for as long as loop stays
/// set; without it every pass ends and the next one starts on the following frame.
class ParaparaAnimation : public engine::Component {
public:
    // Layout fields.
    engine::WeakRef<engine::Node> spriteImage;
    std::vector<engine::PictureRef> spriteTextures;
    float animationFrameSeconds = 0.1f;
    bool loop = true;
    bool debug = false;

    void Update() override;

    /// Index in spriteTextures of the picture shown now (-1 before the first).
    [[nodiscard]] int Shown() const { return _shown; }

private:
    engine::RoutineHandle _routine;
    int _shown = -1;

    void Show(int index);
    engine::Routine Flip();
};
