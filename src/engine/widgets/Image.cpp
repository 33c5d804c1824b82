#include "engine/widgets/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

using engine::Image;

template <> struct engine::EnumNames<Image::Type> {
    static std::vector<std::pair<std::string, Image::Type>> Get() {
        return {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}};
    }
};

template <> struct engine::EnumNames<Image::FillMethod> {
    static std::vector<std::pair<std::string, Image::FillMethod>> Get() {
        return {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}};
    }
};

COMPONENT_CLASS(Image, b) {
    engine::Graphic::RegisterFields(b);
    b.Field("picture", &Image::picture)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("effectAmount", &Image::effectAmount);
}

namespace engine {
namespace {

constexpr std::string_view EFFECT_AMOUNT = "_EffectAmount";

// The pixels of the picture with their colours moved towards their luminance by t; alpha is kept.
Picture::SurfacePtr GreyscaleBlend(const Picture& source, float t) {
    SDL_Surface* src = source.Surface();
    if (!src) return nullptr;
    Picture::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const auto* in = static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
        auto* px = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < src->w; ++x, in += 4, px += 4) {
            const float rgb[3] = {static_cast<float>(in[0]), static_cast<float>(in[1]), static_cast<float>(in[2])};
            const float grey = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
            // Rounded by hand: the values are never negative, and a call to lround per channel was most of the
            // cost of greying a full-screen picture.
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<Uint8>(rgb[k] + (grey - rgb[k]) * t + 0.5f);
            px[3] = in[3];
        }
    }
    SDL_UnlockSurface(src);
    return out;
}

} // namespace

void Image::SetPicture(std::shared_ptr<const Picture> p) { _binding.Set(std::move(p), picture); }

std::shared_ptr<const Picture> Image::GetPicture() { return _binding.Resolve(picture, GetNode()); }

void Image::SetNativeSize() {
    auto p = GetPicture();
    if (!p || p->Empty() || !GetNode()) return;
    GetNode()->SetSize({static_cast<float>(p->Width()), static_cast<float>(p->Height())});
}

void Image::SetMaterialFloat(std::string_view name, float value) {
    if (name == EFFECT_AMOUNT) {
        effectAmount = value;
        return;
    }
    Log::Warning((GetNode() ? GetNode()->Path() : std::string("Image")) + ": the image material has no parameter \"" +
                 std::string(name) + "\"");
}

float Image::GetMaterialFloat(std::string_view name) const { return name == EFFECT_AMOUNT ? effectAmount : 0.0f; }

std::shared_ptr<const Picture> Image::EffectPicture(const std::shared_ptr<const Picture>& plain) {
    if (plain->Arriving()) return plain; // made once its pixels are there
    if (!_effectPicture || _effectSource != plain->Id()) {
        // Made again from the plain picture when asked for after its texture took the pixels.
        _effectPicture =
            std::make_shared<const Picture>(GreyscaleBlend(*plain, 1), [plain] { return GreyscaleBlend(*plain, 1); });
        _effectSource = plain->Id();
    }
    return _effectPicture->Empty() ? plain : _effectPicture;
}

void Image::PrepareEffect() {
    const std::shared_ptr<const Picture> shown = GetPicture();
    if (shown && !shown->Empty()) (void)EffectPicture(shown);
}

void Image::Draw(Renderer& renderer, const Affine& world, float groupAlpha) {
    const Node* node = GetNode();
    std::shared_ptr<const Picture> shown = GetPicture();
    if (!node || (shown && shown->Empty())) return;

    Rect r = node->LocalRect();
    Rect uv{0, 0, 1, 1};
    if (shown && preserveAspect && shown->Height() > 0 && r.h != 0) {
        const float aspect = static_cast<float>(shown->Width()) / static_cast<float>(shown->Height());
        // Like the rect's pivot, the picture keeps its place when the spare space is cut away.
        const Vec2 pivot = node->Rect().pivot;
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) * pivot.x;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) * pivot.y;
            r.h = h;
        }
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const bool fromEnd = fillOrigin != 0;
        if (fillMethod == FillMethod::Horizontal) {
            if (fromEnd) {
                r.x += r.w * (1 - amount);
                uv.x += uv.w * (1 - amount);
            }
            r.w *= amount;
            uv.w *= amount;
        } else {
            // Local y points up, uv y down: the bottom of the rect is the end of the uv range.
            if (fromEnd) {
                r.y += r.h * (1 - amount);
            } else {
                uv.y += uv.h * (1 - amount);
            }
            r.h *= amount;
            uv.h *= amount;
        }
    }
    Color c = DrawColor();
    c.a *= groupAlpha;
    const float effect = std::clamp(effectAmount, 0.0f, 1.0f);
    if (!shown || effect <= 0) {
        _effectPicture.reset();
        renderer.DrawPicture(shown, r, uv, world, c);
        return;
    }
    // Part way, the grey picture is laid over the plain one with the effect as its opacity: for an opaque
    // picture that is the blend itself, and a tween of the effect redraws two textures instead of building
    // a new picture at every step.
    if (effect < 1) renderer.DrawPicture(shown, r, uv, world, c);
    Color grey = c;
    grey.a *= effect;
    renderer.DrawPicture(EffectPicture(shown), r, uv, world, grey);
}

} // namespace engine
