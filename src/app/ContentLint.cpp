/*
 * Checks a content document against the layout and assets it will be played with and returns one
 * line of text for each finding. ReadEdition first derives from the component classes in the
 * layout which play screens exist and which text boxes and word tiles they offer. Run then parses
 * the document and walks stages and sections in order, choosing the checks for each section from
 * those screens. Findings go through Add, which prefixes the current stage and section, so these
 * two counters must be set before a check runs. Checks whose picture, widget or panel is absent
 * are skipped, not reported.
 */
#include "app/ContentLint.h"

#include <cmath>
#include <map>
#include <set>

#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ItemKit.h"

namespace {

/// What the edition's layout offers for answering, and the boxes its texts are shown in.
struct Edition {
    bool tap = false;        // a tap-the-spot play screen
    bool playWord = false;   // the tap screen's word panel (sections with "correct")
    bool wordScreen = false; // the word-entry play screen
    bool quiz = false;
    bool diagnosis = false; // the diagnosis screens: no right answer, no answer picture or rectangle
    bool item = false;
    bool itemTool = false; // the two-tool screen: tools from illust/result/, a tap on the picture too
    bool timeLeap = false;
    bool comparison = false; // the before/after add-on: every section is played on its stage's "illust2"
    // Zero when the layout has no such panel; Word then goes by the number of word keys alone.
    int selectTiles = 0;     // tiles of the word panel
    int answerSlots = 0;     // answer slots of the word panel
    int wordKeys = 10;       // "w1" ... of a section the panel offers
    float canvasScale = -1;  // canvas units per illustration pixel; < 0: from the picture's width
    const engine::Node* stageImage = nullptr;
    engine::Text* question = nullptr;
    engine::Text* screenQuestion = nullptr; // the box a play screen types the question into, where it has one
    engine::Text* hint = nullptr;
    engine::Text* answer = nullptr;
};

// Maps each component class to the first node that carries it, parents before children: emplace
// ignores later nodes with the same class.
void CollectClasses(const engine::Node& node, std::map<std::string, const engine::Node*>& out) {
    for (const auto& component : node.Components())
        out.emplace(component->ClassName(), &node);
    for (const auto& child : node.Children())
        CollectClasses(*child, out);
}

// Finds the owner anywhere in the tree, then follows the path from there. Null when a step is
// absent, and TextInBox skips a null widget.
engine::Text* TextAt(const engine::Node& root, const char* owner, const char* path) {
    const engine::Node* node = root.FindDeep(owner);
    engine::Node* text = node ? node->Find(path) : nullptr;
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

Edition ReadEdition(const engine::Node* layout) {
    Edition e;
    // With no layout to go by, the content is judged as a plain tap game without text boxes or a
    // word panel.
    if (!layout) {
        e.tap = true;
        return e;
    }
    std::map<std::string, const engine::Node*> classes;
    CollectClasses(*layout, classes);
    const auto has = [&](const char* name) { return classes.count(name) > 0; };
    e.wordScreen = has("MojiireLayer");
    e.quiz = has("QuizPlayLayer");
    e.diagnosis = has("ShindanLayer") || has("ShindanSummaryPlayLayer");
    e.itemTool = has("ItemToolPlayLayer");
    e.item = has("ItemPlayLayer") || e.itemTool;
    e.timeLeap = has("TL_PlayLayer");
    e.comparison = has("ComparisonPlayLayer");
    // A layout without a known play screen counts as a tap game too. The flags do not exclude each
    // other: a layout with PlayLayer and QuizPlayLayer sets both tap and quiz.
    e.tap = has("PlayLayer") || e.timeLeap || !(e.wordScreen || e.quiz || e.item || e.diagnosis);
    const engine::Node* play = nullptr;
    // The order is a priority: with several play screens the first name found supplies the word
    // panel and the stage image. The quiz and diagnosis screens supply neither.
    for (const char* name : {"PlayLayer", "TL_PlayLayer", "MojiireLayer", "ItemPlayLayer", "ItemToolPlayLayer"}) {
        if (auto it = classes.find(name); it != classes.end()) {
            play = it->second;
            break;
        }
    }
    if (play) {
        const engine::Node* panel = play->FindDeep("Mojiire");
        if (panel && has("PlayLayer")) e.playWord = true;
        // The word-entry screen offers w1 to w14, the tap screen's panel only the first ten.
        if (e.wordScreen) e.wordKeys = 14;
        if (panel) {
            if (const engine::Node* select = panel->Find("SelectWord"))
                e.selectTiles = static_cast<int>(select->ChildCount());
            if (const engine::Node* slots = panel->Find("AnswerWord"))
                e.answerSlots = static_cast<int>(slots->ChildCount());
        }
        e.stageImage = play->FindDeep("StageImage");
    }
    e.question = TextAt(*layout, "QuestionDialog", "explane/Text");
    if (auto it = classes.find("QuizPlayLayer"); it != classes.end()) {
        engine::Node* box = it->second->Find("question/questionText");
        e.screenQuestion = box ? box->GetComponent<engine::Text>() : nullptr;
    }
    e.hint = TextAt(*layout, "HintDialog", "explane/Text");
    e.answer = TextAt(*layout, "NextLayer", "explane/Text");
    return e;
}

// Index i holds the key "w" + (i + 1); Word relies on this order when it names a key.
std::vector<std::string> Words(const Section& s) {
    return {s.W1, s.W2, s.W3, s.W4, s.W5, s.W6, s.W7, s.W8, s.W9, s.W10, s.W11, s.W12, s.W13, s.W14};
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// A character above U+FFFF counts as two units, as UTF-16 stores it in a surrogate pair, so three
// kana need 3 answer slots while one such character needs 2.
std::size_t Utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (char32_t c : engine::TextLayout::DecodeUtf8(text))
        units += c > 0xFFFF ? 2 : 1;
    return units;
}

// One pass over one document. It keeps references to the input and the result list, so both must
// outlive it; _stage and _section are 0 while a finding belongs to no stage or section.
class Run {
public:
    Run(const ContentLint::Input& input, std::vector<std::string>& out) : _in(input), _out(out) {}

    void Document() {
        JsonReadError error;
        std::optional<RemoteData> doc =
            JsonMapping<RemoteData>::Parse(_in.document, error, RemoteDataManager::CONTENT_LIMITS);
        if (!doc) {
            Add("", "the document is unreadable: " + error.Text());
            return;
        }
        // The missing status records are findings but do not stop the pass; only an unreadable
        // document does, since nothing could be walked.
        if (!doc->Status) Add(Quoted("status"), "missing: the content never counts as loaded");
        if (!doc->StatusAndroid) Add(Quoted("status_android"), "missing: every reader of the status record fails");
        _edition = ReadEdition(_in.layout);
        const std::vector<StageData>& stages = doc->Data_a ? *doc->Data_a : doc->Data;
        if (stages.empty()) Add(Quoted(doc->Data_a ? "data_android" : "data"), "no stages");
        // Counts the sections of every stage, which is the number of turns Milestones compares
        // with.
        int turns = 0;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            _stage = static_cast<int>(i) + 1;
            Stage(stages[i]);
            turns += static_cast<int>(stages[i].Section.size());
        }
        // Cleared so that the milestone findings do not name the last stage.
        _stage = _section = 0;
        if (doc->StatusAndroid) Milestones(*doc->StatusAndroid, turns);
    }

private:
    const ContentLint::Input& _in;
    std::vector<std::string>& _out;
    Edition _edition;
    int _stage = 0;
    int _section = 0;
    /// The picture the stage's sections are played on in place of their own (the comparison's after picture).
    std::shared_ptr<const engine::Picture> _stagePicture;

    // Builds lines such as: a.json: stage 2 section 3: "hint": and the finding. With no section
    // the part reads "stage 2: ", and with no stage it is left out.
    void Add(const std::string& key, const std::string& what) {
        std::string line = _in.label + ": ";
        if (_stage > 0) line += "stage " + std::to_string(_stage) + (_section > 0 ? " " : ": ");
        if (_section > 0) line += "section " + std::to_string(_section) + ": ";
        if (!key.empty()) line += key + ": ";
        _out.push_back(line + what);
    }

    /// The picture `name` shown from `folder`; null (with a finding) when no file holds it.
    std::shared_ptr<const engine::Picture> Picture(const std::string& key, const std::string& folder,
                                                   const std::string& name) {
        // Without assets no picture can be judged, so nothing is reported, and Rectangle then
        // skips its bounds checks on the null.
        if (!_in.assets) return nullptr;
        if (name.empty()) {
            Add(Quoted(key), "empty, but the screen loads a picture from " + folder);
            return nullptr;
        }
        const std::string path = ScreenKit::PicturePath(folder, name);
        if (!engine::Assets::IsSafeName(path) || !_in.assets->Resolve(path, {".png", ".svg"})) {
            Add(Quoted(key), "no picture " + path + " (.png or .svg)");
            return nullptr;
        }
        // A file that exists can still fail to decode, so this is reported apart from an absent
        // one.
        std::shared_ptr<const engine::Picture> picture = _in.assets->LoadPicture(path);
        if (!picture || picture->Empty()) {
            Add(Quoted(key), "the picture " + path + " does not decode");
            return nullptr;
        }
        return picture;
    }

    void Stage(const StageData& stage) {
        _section = 0;
        if (!stage.Illust.empty()) Picture("illust", "illust/stage/", stage.Illust);
        // Assigned for every stage, so the picture of the stage before never carries over. When
        // illust2 is absent or fails to load, the sections fall back to their own pictures.
        _stagePicture = _edition.comparison && !stage.Illust2.empty()
                            ? Picture("illust2", "illust/stage/", stage.Illust2)
                            : nullptr;
        if (stage.Section.empty()) Add(Quoted("section"), "no sections");
        if (_edition.timeLeap && !stage.Section.empty() && stage.Section.front().SectionID != 1) {
            // Set by hand so that the finding names section 1; the loop below numbers the sections
            // anew.
            _section = 1;
            Add(Quoted("sectionId"),
                "the first section of a time-leap stage is the \"before\" one (sectionId 1), found " +
                    std::to_string(stage.Section.front().SectionID));
        }
        for (std::size_t k = 0; k < stage.Section.size(); ++k) {
            _section = static_cast<int>(k) + 1;
            Section(stage.Section[k]);
        }
    }

    // Inside this class the plain name Section means this method, hence ::Section for the data
    // type.
    void Section(const ::Section& s) {
        const bool word = !s.Correct.empty() && (_edition.playWord || _edition.wordScreen);
        // Mode checks run only when the layout leaves no doubt which screen plays the section.
        // With tap and quiz both present onlyQuiz is false, so the section is checked as a tap
        // section and correct_id is not. A section with "correct" on a word panel is a word
        // section and gets no rectangle check.
        const bool onlyQuiz = _edition.quiz && !_edition.tap && !_edition.item && !_edition.wordScreen;
        const bool onlyItem = _edition.item && !_edition.tap && !_edition.quiz && !_edition.wordScreen;
        const bool onlyDiagnosis = _edition.diagnosis && !_edition.tap && !_edition.quiz && !_edition.item;
        const bool tap = !word && !onlyQuiz && !onlyItem && !onlyDiagnosis && (_edition.tap || _edition.timeLeap);
        // The quiz and diagnosis screens show a section's picture only as a backdrop, when it has one.
        const bool backdrop = onlyQuiz || onlyDiagnosis;
        std::shared_ptr<const engine::Picture> illust = _stagePicture;
        // The stage's picture stands in for the section's own, which is then not checked. Where
        // the picture is a mere backdrop an empty name is allowed; elsewhere Picture reports it.
        if (!illust && !(backdrop && s.Illust.empty())) illust = Picture("illust", "illust/stage/", s.Illust);
        if (!onlyQuiz && !onlyDiagnosis) Picture("answer_image", "illust/answer/", s.AnswerImage);
        if (onlyDiagnosis) {
            for (const ShindanAnswer& answer : s.Answers) {
                if (!answer.AnswerIllust.empty()) Picture("answerImage", "illust/result/", answer.AnswerIllust);
            }
        }
        // A hint ending in .png names a picture; Texts uses the same test to keep the name out of
        // the text box.
        if (s.Hint.ends_with(".png")) Picture("hint", "illust/hint/", s.Hint);
        if (word) Word(s);
        if (onlyQuiz && (s.CorrectId < 1 || s.CorrectId > 4)) {
            Add(Quoted("correct_id"), "names choice " + std::to_string(s.CorrectId) +
                                          "; exactly one of the four choices (1 to 4) must be right");
        }
        if (onlyItem) Item(s);
        // The item screen places the item on the rectangle; the tool screen takes a tap there.
        if (onlyItem) Rectangle(s, illust.get());
        if (tap) Rectangle(s, illust.get());
        Texts(s);
    }

    void Rectangle(const ::Section& s, const engine::Picture* illust) {
        // Without an area the remaining checks say little, so this one finding ends the section's
        // rectangle and decoy checks.
        if (s.AnswerW <= 0 || s.AnswerH <= 0) {
            Add(Quoted(s.AnswerW <= 0 ? "answer_w" : "answer_h"), "the answer rectangle has no area (" +
                                                                      std::to_string(s.AnswerW) + " x " +
                                                                      std::to_string(s.AnswerH) + ")");
            return;
        }
        // Integer halves: x 50 with width 101 spans 0 to 100. An edge exactly on the
        // illustration's border is accepted.
        const int left = s.AnswerX - s.AnswerW / 2, right = s.AnswerX + s.AnswerW / 2;
        const int top = s.AnswerY - s.AnswerH / 2, bottom = s.AnswerY + s.AnswerH / 2;
        if (illust) {
            const int w = illust->Width(), h = illust->Height();
            if (left < 0 || right > w) {
                Add(Quoted("answer_x"), "the answer rectangle (x " + std::to_string(left) + " to " +
                                            std::to_string(right) + ") leaves the illustration (0 to " +
                                            std::to_string(w) + ")");
            }
            if (top < 0 || bottom > h) {
                Add(Quoted("answer_y"), "the answer rectangle (y " + std::to_string(top) + " to " +
                                            std::to_string(bottom) + ") leaves the illustration (0 to " +
                                            std::to_string(h) + ")");
            }
        }
        // Canvas units per illustration pixel, from the width of the stage image or, without one,
        // of the canvas. A 1500 px picture shown 750 units wide gives 0.5, so an answer of 120 px
        // is a 60 unit target. With no picture the scale stays 1 and pixels count as units.
        float scale = 1;
        if (illust && illust->Width() > 0) {
            const float shown = _edition.stageImage && _edition.stageImage->Size().x > 0 ? _edition.stageImage->Size().x
                                                                                         : ContentLint::CANVAS_WIDTH;
            scale = shown / static_cast<float>(illust->Width());
        }
        for (const auto& [key, side] : {std::pair{"answer_w", s.AnswerW}, std::pair{"answer_h", s.AnswerH}}) {
            const float units = static_cast<float>(side) * scale;
            if (units < ContentLint::MIN_TARGET_UNITS) {
                Add(Quoted(key), std::to_string(side) + " px is " + std::to_string(static_cast<int>(units)) +
                                     " units on the 750-wide canvas; a finger needs at least " +
                                     std::to_string(static_cast<int>(ContentLint::MIN_TARGET_UNITS)));
            }
        }
        for (std::size_t i = 0; i < s.Decoys.size(); ++i) {
            const Decoy& d = s.Decoys[i];
            const std::string key = "\"decoys\"[" + std::to_string(i) + "]";
            const engine::Vec2 at{static_cast<float>(d.x), static_cast<float>(d.y)};
            // Uses the same PlayKit test as the miss map, so both tools agree on what is right.
            // The three decoy checks are independent, and one decoy can cause several findings.
            if (PlayKit::AnswerContains(s, at)) {
                Add(key, "(" + std::to_string(d.x) + ", " + std::to_string(d.y) +
                             ") lies inside the answer rectangle: a tap there is right, not a decoy");
            }
            if (illust && (d.x < 0 || d.y < 0 || d.x > illust->Width() || d.y > illust->Height())) {
                Add(key, "(" + std::to_string(d.x) + ", " + std::to_string(d.y) + ") is outside the illustration");
            }
            if (d.why.empty()) Add(key, "no \"why\": say what makes the spot tempting");
        }
    }

    void Word(const ::Section& s) {
        Picture("question_image", "illust/question_image/", s.QuestionImage);
        const std::vector<std::string> words = Words(s);
        const int offered = std::min<int>(_edition.wordKeys, static_cast<int>(words.size()));
        // Tiles are limited by the panel and by the keys the screen offers. With 10 keys and 8
        // tiles, filled words from w9 to w14 are reported as never offered; an unknown tile count
        // leaves all offered keys.
        const int tiles = _edition.selectTiles > 0 ? std::min(_edition.selectTiles, offered) : offered;
        for (int i = tiles; i < static_cast<int>(words.size()); ++i) {
            if (!words[static_cast<std::size_t>(i)].empty()) {
                Add(Quoted("w" + std::to_string(i + 1)),
                    "the panel holds " + std::to_string(tiles) + " tiles; this word is never offered");
            }
        }
        const std::size_t slots = Utf16Units(s.Correct);
        if (_edition.answerSlots > 0 && slots > static_cast<std::size_t>(_edition.answerSlots)) {
            Add(Quoted("correct"), "needs " + std::to_string(slots) + " answer slots; the panel has " +
                                       std::to_string(_edition.answerSlots));
        }
        // Every slot takes one tile and the slots are as many as the answer's characters: the answer is spelt
        // one character a tile.
        std::multiset<std::u32string> have;
        // A multiset, because a character that occurs twice in the answer needs two tiles. Tiles
        // that are empty or hold several characters are inserted too but never match a single
        // character.
        for (int i = 0; i < tiles; ++i)
            have.insert(engine::TextLayout::DecodeUtf8(words[static_cast<std::size_t>(i)]));
        std::string missing;
        for (char32_t c : engine::TextLayout::DecodeUtf8(s.Correct)) {
            auto it = have.find(std::u32string(1, c));
            if (it == have.end()) {
                missing += engine::TextLayout::EncodeUtf8(std::u32string(1, c));
            } else {
                // Erasing by iterator uses up one tile; erasing by value would remove all equal
                // ones. With one tile "こ" the answer "ここ" leaves the second "こ" missing.
                have.erase(it);
            }
        }
        if (!missing.empty()) {
            Add(Quoted("correct"), "the tiles cannot spell \"" + s.Correct +
                                       "\" one character a tile: no tile left for \"" + missing + "\"");
        }
    }

    void Item(const ::Section& s) {
        // The tool screen has two pictures and its own rule for the right number, so the slot
        // checks below do not apply.
        if (_edition.itemTool) {
            Picture("item_img1", "illust/result/", s.ItemImage1st);
            Picture("item_img2", "illust/result/", s.ItemImage2nd);
            if (std::string problem = ItemKit::ToolNumberProblem(s); !problem.empty())
                Add(Quoted("correct_img_num"), problem);
            return;
        }
        // The pictures of the slots the screen shows: one item alone shows in the fifth.
        const std::array<std::string, ItemKit::SLOTS> slots = ItemKit::SlotItems(s);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // A lone item sits in the fifth slot but comes from the first key, so its finding must
            // name item_img1, not item_img5.
            const std::size_t key = ItemKit::IsSingleItem(s) ? 0 : i;
            if (!slots[i].empty()) Picture("item_img" + std::to_string(key + 1), "illust/item/", slots[i]);
        }
        if (std::string problem = ItemKit::CorrectNumberProblem(s); !problem.empty())
            Add(Quoted("correct_img_num"), problem);
    }

    void Texts(const ::Section& s) {
        // The same question can appear in two boxes of different size, so it is measured in each;
        // a screen without the second box skips it.
        TextInBox("question", s.Question, _edition.question, true);
        TextInBox("question", s.Question, _edition.screenQuestion, true);
        if (!s.Hint.ends_with(".png")) TextInBox("hint", s.Hint, _edition.hint, true);
        // The answer scrolls on the next screen: only its line breaks matter.
        TextInBox("answer", s.Answer, _edition.answer, false);
    }

    void TextInBox(const std::string& key, const std::string& text, engine::Text* widget, bool fits) {
        if (!widget || text.empty()) return;
        // Measures with the layout's own widget and leaves the text in it, so the Lines and
        // PreferredHeight calls must follow SetText. This changes the layout passed in, even
        // though the linter shows nothing.
        widget->SetText(text);
        const std::vector<std::string> lines = widget->Lines();
        // Starts at the second line because the finding quotes the line before.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (ContentLint::IsLoneKana(lines[i])) {
                Add(Quoted(key), "line " + std::to_string(i + 1) + " holds a lone kana \"" + lines[i] + "\" (after \"" +
                                     lines[i - 1] + "\")");
            }
        }
        const float box = widget->GetNode()->Size().y;
        const float height = widget->PreferredHeight();
        // Half a unit is allowed for rounding: in a box of 200 a height of 200.4 passes, while
        // 200.6 is reported as 201 against 200. A box without a height is not judged.
        if (fits && box > 0 && height > box + 0.5f) {
            Add(Quoted(key), std::to_string(lines.size()) + " lines at font size " + std::to_string(widget->fontSize) +
                                 " are " + std::to_string(static_cast<int>(std::ceil(height))) +
                                 " units high; the box is " + std::to_string(static_cast<int>(box)));
        }
    }

    // Turns count through all stages: stages of 5 and 4 sections have 9 turns, so a milestone at 9
    // passes and one at 10 is reported. Zero and negative values are not reported.
    void Milestones(const Status& status, int turns) {
        const std::pair<const char*, std::int64_t> named[] = {{"tenjin_stage_id", status.TenjinStageId},
                                                              {"adjust_stage_id_1", status.AdjustStageId1st},
                                                              {"adjust_stage_id_2", status.AdjustStageId2nd}};
        for (const auto& [key, turn] : named) {
            if (turn > turns) {
                Add("\"status_android\"." + Quoted(key), "names turn " + std::to_string(turn) +
                                                             ", but the document has " + std::to_string(turns) +
                                                             " sections: the milestone never fires");
            }
        }
    }
};

} // namespace

// Covers the hiragana and katakana blocks, small kana and the long vowel mark included; half-width
// katakana lie outside both ranges.
bool ContentLint::IsKana(char32_t c) { return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF); }

// True when a single kana is all that is left on a line once spaces and marks that cannot start a
// line are ignored. Kana are counted even if they cannot start a line, so a lone small kana is
// found. Two kana, a lone kanji and a blank line all give false.
bool ContentLint::IsLoneKana(const std::string& line) {
    std::u32string chars = engine::TextLayout::DecodeUtf8(line);
    std::size_t letters = 0;
    char32_t letter = 0;
    for (char32_t c : chars) {
        if (c == U' ' || c == U'\u3000' || (engine::TextLayout::CannotStartLine(c) && !IsKana(c))) continue;
        ++letters;
        letter = c;
    }
    return letters == 1 && IsKana(letter);
}

// Findings keep the order of the walk: document, stages with their sections, then milestones. An
// empty list means nothing was found.
std::vector<std::string> ContentLint::Check(const Input& input) {
    std::vector<std::string> out;
    Run(input, out).Document();
    return out;
}
