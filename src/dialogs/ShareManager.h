#pragma once

#include <optional>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/scene/SingletonComponent.h"

/// Hands a message and the store link to the share plugin, a second after it is asked, without an image.
/// A plugin error is tried once more; a second error shares the text alone. Nothing reaches the player.
class ShareManager : public SingletonComponent<ShareManager> {
public:
    /// The review line, a tab, a blank, the hashtag and a blank: the text of a share without a message.
    static constexpr const char* DEFAULT_TEXT = "あなたのレビューで事件は早期解決する\t #Kuromaru ";
    static constexpr float SHARE_DELAY_SECONDS = 1;

    // Layout field: the short link to the game that ends the default text.
    std::string ShortLink;

    /// Starts the share and returns at once. A missing message (nullopt) shares the default text; an empty
    /// one shares the empty text.
    void Share(std::optional<std::string> message);

private:
    engine::Routine ShareRoutine(std::optional<std::string> message);
};
