#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

/// A frontispiece picture laid over the play screen under "OverUI" when a listed stage begins; the
/// layout binds its close control (a tap on the picture) to Close, which opens the question.
class FrontispieceLayer : public engine::Component {
public:
    // Layout field: one picture per entry of the play screen's _frontispieceNum.
    std::vector<engine::PictureRef> frontispieceSprite;

    void Awake() override;
    void SetImage(int num);
    /// Ends the frontispiece once and opens the question.
    void Close();
    void ShowStartDialog();

private:
    bool _closed = false;
};
