#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/AssetRef.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PictureBinding.h"

namespace engine {

class Picture;

/// A picture stretched over the node's rect and tinted by its colour; without a picture, a plain rect of
/// the colour. A filled image shows only fillAmount of itself (a time-limit bar). The material parameter
/// "_EffectAmount" blends the picture towards its greyscale version (0 plain, 1 grey); part way, the grey
/// version is drawn over the plain one with that opacity.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    // Layout fields ("picture", "preserveAspect", "type", "fillMethod", "fillOrigin", "fillAmount",
    // "effectAmount", and the Graphic fields "color", "raycastTarget").
    PictureRef picture;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // 0 fills from the left (bottom), 1 from the right (top)
    float fillAmount = 1;
    float effectAmount = 0;

    /// Shows a picture made in code (null: a plain rect of the colour) until the picture path changes.
    void SetPicture(std::shared_ptr<const Picture> picture);
    /// The picture shown: the one set in code or the one the path names (loaded on first use).
    [[nodiscard]] std::shared_ptr<const Picture> GetPicture();
    /// Sizes the node to the picture's pixels.
    void SetNativeSize();

    void SetFillAmount(float amount) { fillAmount = amount; }
    [[nodiscard]] float GetFillAmount() const { return fillAmount; }
    void SetEffectAmount(float amount) { effectAmount = amount; }
    /// Makes the grey version of the picture now (while a screen is prepared), not at the first draw of it.
    void PrepareEffect();
    [[nodiscard]] float GetEffectAmount() const { return effectAmount; }
    /// Material parameters by name; "_EffectAmount" is the only one. Unknown names are logged and ignored.
    void SetMaterialFloat(std::string_view name, float value);
    [[nodiscard]] float GetMaterialFloat(std::string_view name) const;

    void Draw(Renderer& renderer, const Affine& world, float groupAlpha) override;

private:
    PictureBinding _binding;
    // The picture in full grey, made once per picture shown.
    std::shared_ptr<const Picture> _effectPicture;
    std::uint64_t _effectSource = 0;

    [[nodiscard]] std::shared_ptr<const Picture> EffectPicture(const std::shared_ptr<const Picture>& plain);
};

} // namespace engine
