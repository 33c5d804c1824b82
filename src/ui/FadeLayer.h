/*
 * Declares a layer that keeps a weak reference to its cover image and fades it, alone or around a
 * layer change.
 */
#pragma once

#include <string>

#include "ui/LayerBase.h"

namespace engine {
class Image;
}

/// The full-screen cover behind which screens change.
class FadeLayer : public LayerBase {
public:
    void CrossFade(const std::string& name, bool dispHeader);
    void SetCover(float param, float time);
    [[nodiscard]] engine::Image* Bg() const;

protected:
    void OnCreate() override;

private:
    engine::WeakRef<engine::Image> _bg;
};
