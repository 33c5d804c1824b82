#pragma once

#include <string>

/// Implemented by the review dialog: the play screen gives it the text of the periodic review request
/// before showing it.
class IReviewRequest {
public:
    virtual ~IReviewRequest() = default;
    virtual void SetDefaultEvent(const std::string& text) = 0;
};
