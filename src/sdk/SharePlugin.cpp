/*
 * Puts a share on the system clipboard, in the log and in a bounded history, or reports a failure
 * that was asked for beforehand.
 */
#include "sdk/SharePlugin.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(SharePlugin, b) {}

bool SharePlugin::Share(const std::string& text, const std::string& link, std::string& error) {
    if (_failures > 0) {
        --_failures;
        error = "share sheet failed to open";
        engine::Log::Warning("SharePlugin: " + error);
        return false;
    }
    // Text "Hi" with link "u" gives "Hi", a line break and "u"; an empty link adds no trailing
    // break.
    const std::string clip = link.empty() ? text : text + "\n" + link;
    // The clipboard is a convenience of the desktop; the share itself is what the log records.
    if (SDL_SetClipboardText(clip.c_str()) != 0)
        engine::Log::Warning(std::string("SharePlugin: clipboard unavailable: ") + SDL_GetError());
    engine::Log::Info("SharePlugin: shared text \"" + text + "\" link \"" + link + "\"");
    // Dropping the oldest entry before the append keeps the history from growing past
    // HISTORY_LIMIT.
    if (_history.size() >= HISTORY_LIMIT) _history.erase(_history.begin());
    _history.push_back({text, link});
    return true;
}
