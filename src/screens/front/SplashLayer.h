#pragma once

#include <string>

#include "ui/LayerBase.h"

/// The first screen of the layout: stays up until the content and the save are loaded, then cross-fades
/// to _sendLayerName 2 s later, with the header.
class SplashLayer : public LayerBase {
public:
    static constexpr float SEND_DELAY_SECONDS = 2;

    // Layout field.
    std::string _sendLayerName = "PlayLayer";

    /// The switch has been scheduled.
    bool _isloaded = false;

    void Update() override;
    void ChangeTopLayer();
};
