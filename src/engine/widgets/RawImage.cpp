/*
 * Draws a chosen part of a picture over the node's rect. Both drawing and sizing fetch the picture
 * through the binding, so a changed texture path is loaded on the next use.
 */
#include "engine/widgets/RawImage.h"

#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

using engine::RawImage;

COMPONENT_CLASS(RawImage, b) {
    engine::Graphic::RegisterFields(b);
    b.Field("texture", &RawImage::texture)
        .Field("uvPosition", &RawImage::uvPosition)
        .Field("uvSize", &RawImage::uvSize);
}

namespace engine {

void RawImage::SetTexture(std::shared_ptr<const Picture> picture) { _binding.Set(std::move(picture), texture); }

std::shared_ptr<const Picture> RawImage::GetTexture() { return _binding.Resolve(texture, GetNode()); }

void RawImage::SetNativeSize() {
    auto p = GetTexture();
    if (!p || p->Empty() || !GetNode()) return;
    // Sizes the node to the visible part: a 200 by 100 picture with uvSize (0.5, 1) gives 100 by
    // 100.
    GetNode()->SetSize({static_cast<float>(p->Width()) * uvSize.x, static_cast<float>(p->Height()) * uvSize.y});
}

void RawImage::Draw(Renderer& renderer, const Affine& world, float groupAlpha) {
    std::shared_ptr<const Picture> shown = GetTexture();
    // A null picture goes on to be drawn as a plain rect, while an empty one, whose asset is
    // missing, draws nothing.
    if (!GetNode() || (shown && shown->Empty())) return;
    Color c = DrawColor();
    c.a *= groupAlpha;
    renderer.DrawPicture(shown, GetNode()->LocalRect(), {uvPosition.x, uvPosition.y, uvSize.x, uvSize.y}, world, c);
}

} // namespace engine
