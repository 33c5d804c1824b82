#pragma once

#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PictureBinding.h"

namespace engine {

class Picture;

/// A picture (often one made at run time: a downloaded banner, a capture) over the node's rect, showing the
/// part of it given by uvPosition and uvSize (0..1, origin top left).
class RawImage : public Graphic {
public:
    // Layout fields ("texture", "uvPosition", "uvSize", and "color", "raycastTarget").
    PictureRef texture;
    Vec2 uvPosition{0, 0};
    Vec2 uvSize{1, 1};

    /// Shows a picture made in code until the texture path changes; null shows a plain rect of the colour.
    void SetTexture(std::shared_ptr<const Picture> picture);
    [[nodiscard]] std::shared_ptr<const Picture> GetTexture();
    void SetNativeSize();

    void Draw(Renderer& renderer, const Affine& world, float groupAlpha) override;

private:
    PictureBinding _binding;
};

} // namespace engine
