#pragma once

#include <string>

/// What the word-entry confirmation asks of the play screen whose tiles opened it: the word composed, the
/// judgement, giving back the last word, and the result that follows.
class IWordEntryScreen {
public:
    virtual ~IWordEntryScreen() = default;

    /// The words of the answer slots in use, in order.
    [[nodiscard]] virtual std::string MojiComposed() const = 0;
    /// True when the slots hold the section's answer.
    [[nodiscard]] virtual bool MojiClearCheck() = 0;
    /// Gives back the word in the last slot.
    virtual void MojiCancel() = 0;
    /// The result screen of the confirmed word: the clear screen when correct, else the miss screen.
    virtual void ShowMojiResult(bool correct) = 0;
};
