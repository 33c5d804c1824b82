#include "sdk/StandInSettings.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/platform/CommandLine.h"

namespace sdk {
namespace {

// Absorbs the rounding of repeated additions: ten times 0.1 adds up to 0.9999999999999999, which
// must still count as one whole credit.
constexpr double FILL_EPSILON = 1e-9;
constexpr double MAX_SECONDS = 3600;

// Parses strictly: the whole text must be a number, so "", " 1" and "0.5s" are refused. `out` is
// written only on success, which lets callers pass a live setting directly.
std::string ParseNumber(const std::string& value, double low, double high, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The finite check is needed beside the range: from_chars accepts "nan", and a NaN compares
    // false with both bounds.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v < low || v > high) {
        char range[64];
        std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
        return "wants " + std::string(range) + ", got '" + value + "'";
    }
    out = v;
    return {};
}

// The whole-number twin of ParseNumber. "1.5" is refused because parsing stops at the dot, and a
// number too large for int comes back as an error in `ec`.
std::string ParseInt(const std::string& value, int low, int high, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || v < low || v > high) {
        return "wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", got '" + value +
               "'";
    }
    out = v;
    return {};
}

template <class E> struct Choice {
    const char* word;
    E value;
};

// Matches the word exactly, case included. The words passed over on the way are collected, so
// after a miss the message can list every choice.
template <class E, std::size_t N>
std::string ParseChoice(const std::string& value, const Choice<E> (&choices)[N], E& out) {
    std::string words;
    for (const Choice<E>& c : choices) {
        if (value == c.word) {
            out = c.value;
            return {};
        }
        words += (words.empty() ? "" : ", ") + std::string(c.word);
    }
    return "wants one of " + words + ", got '" + value + "'";
}

// The flag means failure here and in OUTCOME, so the good word maps to false.
constexpr Choice<bool> DISPLAY[] = {{"ok", false}, {"fail", true}};
constexpr Choice<bool> OUTCOME[] = {{"success", false}, {"failure", true}};
constexpr Choice<AdgFailure> ADG_FAILURES[] = {{"failed", AdgFailure::FailedToReceive},
                                               {"connection", AdgFailure::NeedConnection},
                                               {"limit", AdgFailure::ExceedErrorLimit}};
constexpr Choice<DependencyOutcome> DEPENDENCIES[] = {{"available", DependencyOutcome::Available},
                                                      {"missing", DependencyOutcome::Missing},
                                                      {"broken", DependencyOutcome::Broken}};

using Apply = std::function<std::string(StandInSettings&, const std::string&)>;

// Couples what the help shows of an option with the function that applies it, so the two cannot be
// listed separately.
struct Entry {
    StandInSettings::Option option;
    Apply apply;
};

// Adds the options of one ad unit. The pointer to member lets the same code serve every unit; the
// lambdas capture it by value because they outlive this call.
void AddUnit(std::vector<Entry>& table, const std::string& unit, AdBehaviour StandInSettings::*member, bool display) {
    table.push_back({{unit + ".fill", "RATE", "share of " + unit + " loads that fill, 0 to 1 (default 1)"},
                     [member](StandInSettings& s, const std::string& v) {
                         // The rate goes through a local and SetFill, not straight into `fill`, so
                         // that an accepted rate also clears the credit left from the old one.
                         double rate = 0;
                         std::string error = ParseNumber(v, 0, 1, rate);
                         if (error.empty()) (s.*member).SetFill(rate);
                         return error;
                     }});
    table.push_back(
        {{unit + ".fail-next", "N", "the next N " + unit + " loads fail, then the fill rate holds"},
         [member](StandInSettings& s, const std::string& v) { return ParseInt(v, 0, 1000000, (s.*member).failNext); }});
    table.push_back({{unit + ".error", "CODE", "error code of a failed " + unit + " load (default 204)"},
                     [member](StandInSettings& s, const std::string& v) {
                         return ParseInt(v, -1000000, 1000000, (s.*member).errorCode);
                     }});
    table.push_back({{unit + ".delay", "SECONDS", "seconds a " + unit + " load takes (default 0.5)"},
                     [member](StandInSettings& s, const std::string& v) {
                         return ParseNumber(v, 0, MAX_SECONDS, (s.*member).loadSeconds);
                     }});
    if (display) {
        table.push_back({{unit + ".display", "ok|fail", "whether a loaded " + unit + " fails to display"},
                         [member](StandInSettings& s, const std::string& v) {
                             return ParseChoice(v, DISPLAY, (s.*member).displayFails);
                         }});
    }
}

// Built once, on first use, and not changed afterwards, so the entry pointers that FindEntry gives
// out stay valid.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        AddUnit(t, "banner", &StandInSettings::banner, false);
        AddUnit(t, "interstitial", &StandInSettings::interstitial, true);
        AddUnit(t, "rewarded", &StandInSettings::rewarded, true);
        AddUnit(t, "rectangle", &StandInSettings::rectangle, false);
        AddUnit(t, "adg", &StandInSettings::adg, false);
        t.push_back({{"rewarded.length", "SECONDS", "seconds a rewarded video plays before its reward (default 5)"},
                     [](StandInSettings& s, const std::string& v) {
                         return ParseNumber(v, 0, MAX_SECONDS, s.rewardedSeconds);
                     }});
        t.push_back(
            {{"adg.failure", "failed|connection|limit", "what an unfilled second-SDK rectangle reports"},
             [](StandInSettings& s, const std::string& v) { return ParseChoice(v, ADG_FAILURES, s.adgFailure); }});
        t.push_back({{"analytics.dependencies", "available|missing|broken",
                      "the event analytics dependency check: available, fixed on request, or not fixable"},
                     [](StandInSettings& s, const std::string& v) {
                         return ParseChoice(v, DEPENDENCIES, s.analyticsDependencies);
                     }});
        t.push_back(
            {{"attribution.outcome", "success|failure", "how the attribution SDK reports sessions and events"},
             [](StandInSettings& s, const std::string& v) { return ParseChoice(v, OUTCOME, s.attributionFails); }});
        return t;
    }();
    return table;
}

const Entry* FindEntry(const std::string& name) {
    for (const Entry& e : Table()) {
        if (e.option.name == name) return &e;
    }
    return nullptr;
}

} // namespace

// Spreads the fills evenly by saving up credit, without chance. A fill of 0.4 brings the credit to
// 0.4, 0.8 and 1.2: the third load fills and leaves 0.2, then 0.6 and 1.0 make the fifth fill.
bool AdBehaviour::TakeLoad() {
    // A forced failure returns before the credit is touched, so the fill pattern later resumes
    // where it stood.
    if (failNext > 0) {
        --failNext;
        return false;
    }
    _credit += fill;
    if (_credit + FILL_EPSILON < 1) return false;
    // Taking off 1 instead of resetting to 0 keeps the remainder, without which 0.4 would fill
    // only every third load.
    _credit -= 1;
    return true;
}

// Copies out the descriptive half of the table once; the functions that apply the options stay
// private to this code.
const std::vector<StandInSettings::Option>& StandInSettings::Options() {
    static const std::vector<Option> options = [] {
        std::vector<Option> o;
        for (const Entry& e : Table())
            o.push_back(e.option);
        return o;
    }();
    return options;
}

std::string StandInSettings::Set(const std::string& name, const std::string& value) {
    const Entry* entry = FindEntry(name);
    if (!entry) return "unknown SDK option " + name + " (see --help)";
    return entry->apply(*this, value);
}

// Runs the real Set on a copy, so a check cannot disagree with the later change.
std::string StandInSettings::Check(const std::string& name, const std::string& value) const {
    StandInSettings scratch = *this;
    return scratch.Set(name, value);
}

// Splits at the first '=', so "rewarded.fill=0.5" gives "rewarded.fill" and "0.5", and a value may
// itself contain '='. An empty name is refused here; an empty value is passed on for the option's
// parser to judge.
std::string StandInSettings::SetAssignment(const std::string& assignment) {
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) return "wants NAME=VALUE, got '" + assignment + "'";
    return Set(assignment.substr(0, eq), assignment.substr(eq + 1));
}

// The handler keeps `this`, so these settings must stay alive at the same address for as long as
// the command line may call it.
void StandInSettings::AddCommandLineOptions(engine::CommandLine& commandLine) {
    std::string names;
    for (const Option& o : Options()) {
        if (o.name.ends_with(".fill") || o.name.ends_with(".fail-next")) names += (names.empty() ? "" : ", ") + o.name;
    }
    commandLine.AddOption({"--sdk", "NAME=VALUE",
                           "set a behaviour of the ad and analytics stand-ins, repeatable (" + names +
                               ", ...; the README lists them all)",
                           [this](const std::string& value) { return SetAssignment(value); }});
}

} // namespace sdk
