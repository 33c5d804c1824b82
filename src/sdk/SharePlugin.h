#pragma once

#include <string>
#include <vector>

#include "engine/scene/SingletonComponent.h"

/// Stand-in for the share plugin. Where a phone opens its share sheet, the desktop puts the text and the
/// link on the system clipboard (text, a line break, the link) and writes them to the log. Failures can be
/// asked for, so that callers' retries are exercised.
class SharePlugin : public SingletonComponent<SharePlugin> {
public:
    /// Shares kept for inspection, the oldest dropped first.
    static constexpr std::size_t HISTORY_LIMIT = 100;

    struct Shared {
        std::string text;
        std::string link;
    };

    /// Shares `text` and `link` ("" for none) without an image. False, with `error` set and nothing shared,
    /// when a failure was asked for.
    bool Share(const std::string& text, const std::string& link, std::string& error);
    /// Makes the next `count` shares fail.
    void FailNext(int count) { _failures = count; }
    [[nodiscard]] const std::vector<Shared>& History() const { return _history; }

private:
    int _failures = 0;
    std::vector<Shared> _history;
};
