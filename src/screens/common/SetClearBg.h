#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

/// A result-screen background that tells whether more sections follow: _setBg1 while the stage goes on,
/// _setBg2 after its last section. Chosen each time the node is shown.
class SetClearBg : public engine::Component {
public:
    // Layout fields: the image to set (unset: the image on this node) and the two pictures.
    engine::WeakRef<engine::Node> _bg;
    engine::PictureRef _setBg1;
    engine::PictureRef _setBg2;

    void OnEnable() override;
};
