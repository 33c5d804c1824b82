/*
 * Draws a whole content document as one PNG in which each section is a tile with a caption above
 * it. MissMap and ContactSheet choose a Grid and hand DrawSheet a callback; DrawSheet parses the
 * document into entries, allocates the sheet, draws each picture and then lets the callback add
 * its marks to the tile. The scale DrawPicture works out is passed on to the callback, so marks
 * given in illustration pixels land on the scaled picture. Errors come back as text, and an empty
 * text means the file was written.
 */
#include "app/AuthorSheets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageLibrary.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/ScreenKit.h"

namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

constexpr Rgba PAPER{24, 26, 32, 255};
constexpr Rgba INK{235, 235, 240, 255};
constexpr Rgba HIT{40, 230, 90, 230};
constexpr Rgba MISS{240, 50, 50, 90};
constexpr Rgba RECTANGLE{255, 220, 0, 255};
constexpr Rgba DECOY{255, 80, 255, 255};
constexpr Rgba NO_PICTURE{90, 40, 40, 255};

/// Pages a sheet can be: a document of a thousand sections stays a picture a viewer opens.
constexpr int MAX_SHEET_PIXELS = 8192;

using SurfacePtr = engine::Picture::SurfacePtr;

// RGBA32 lays the bytes out as red, green, blue, alpha on either byte order, which Blend relies on
// when it indexes p[0] to p[3]. Null when SDL cannot allocate.
SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Mixes c over the pixel by c's alpha and leaves the pixel opaque. Points outside the surface are
// dropped, so marks may hang over the sheet's edge. MISS (red 240, alpha 90) over a red of 24
// gives (240 * 90 + 24 * 165) / 255 = 100.
void Blend(SDL_Surface& s, int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    Uint8* p = static_cast<Uint8*>(s.pixels) + y * s.pitch + x * 4;
    const int a = c.a;
    p[0] = static_cast<Uint8>((c.r * a + p[0] * (255 - a)) / 255);
    p[1] = static_cast<Uint8>((c.g * a + p[1] * (255 - a)) / 255);
    p[2] = static_cast<Uint8>((c.b * a + p[2] * (255 - a)) / 255);
    p[3] = 255;
}

void Fill(SDL_Surface& s, int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(0, y); j < std::min(s.h, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(s.w, x + w); ++i)
            Blend(s, i, j, c);
    }
}

// The frame lies outside the w x h area, so that area stays visible. The top and bottom bars take
// the corners and the side bars only the height between them, so no pixel is blended twice.
void Outline(SDL_Surface& s, int x, int y, int w, int h, int t, Rgba c) {
    Fill(s, x - t, y - t, w + 2 * t, t, c);
    Fill(s, x - t, y + h, w + 2 * t, t, c);
    Fill(s, x - t, y, t, h, c);
    Fill(s, x + w, y, t, h, c);
}

void Ring(SDL_Surface& s, int cx, int cy, int radius, Rgba c) {
    for (int j = -radius - 1; j <= radius + 1; ++j) {
        for (int i = -radius - 1; i <= radius + 1; ++i) {
            const double d = std::hypot(i, j);
            // A band around the radius plus a dot on the centre. Radius 7 takes distances between
            // 5.8 and 8.2, which the loop's reach of radius + 1 = 8 covers.
            if (std::abs(d - radius) < 1.2 || d < 1.8) Blend(s, cx + i, cy + j, c);
        }
    }
}

/// `text` in one line of `width` pixels at `size`, left out past the line's end, drawn with its top left at x, y.
void Label(SDL_Surface& s, int x, int y, int width, int size, const std::string& text, Rgba c) {
    engine::Node node("label");
    node.SetSize({static_cast<float>(width), static_cast<float>(size) * 1.5f});
    auto* label = node.AddComponent<engine::Text>();
    label->fontSize = size;
    label->verticalOverflow = engine::VerticalWrapMode::Truncate;
    label->SetText(text);
    std::shared_ptr<const engine::Picture> picture = label->Rendered(1);
    SDL_Surface* glyphs = picture ? picture->Surface() : nullptr;
    if (!glyphs) return;
    for (int j = 0; j < glyphs->h; ++j) {
        const Uint8* row = static_cast<const Uint8*>(glyphs->pixels) + j * glyphs->pitch;
        for (int i = 0; i < std::min(glyphs->w, width); ++i) {
            // Only the alpha of the rendered text counts, as coverage; its colour is replaced by
            // c.
            if (const Uint8 a = row[i * 4 + 3])
                Blend(s, x + i, y + j, {c.r, c.g, c.b, static_cast<Uint8>(a * c.a / 255)});
        }
    }
}

/// One section and what the sheets need of it.
struct Entry {
    int stage = 0, section = 0;
    const Section* data = nullptr;
    std::shared_ptr<const engine::Picture> picture;
};

// Lists the document's sections in order, numbered from 1. The caller owns doc because each entry
// points into it, so doc must outlive the entries. An empty result comes with a problem text.
std::vector<Entry> Entries(const AuthorTools::Edition& edition, std::optional<RemoteData>& doc, std::string& problem) {
    JsonReadError error;
    doc = JsonMapping<RemoteData>::Parse(edition.document, error, RemoteDataManager::CONTENT_LIMITS);
    if (!doc) {
        problem = edition.label + ": the document is unreadable: " + error.Text();
        return {};
    }
    std::vector<Entry> out;
    // The second list, when present, replaces the first completely; the linter chooses the same
    // way, so stage numbers agree.
    const std::vector<StageData>& stages = doc->Data_a ? *doc->Data_a : doc->Data;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        for (std::size_t k = 0; k < stages[i].Section.size(); ++k) {
            const Section& s = stages[i].Section[k];
            Entry e{static_cast<int>(i) + 1, static_cast<int>(k) + 1, &s, nullptr};
            const std::string path = ScreenKit::PicturePath("illust/stage/", s.Illust);
            // A section whose file is absent keeps its entry with a null picture, so it still gets
            // a tile and the numbering has no holes.
            if (!s.Illust.empty() && engine::Assets::IsSafeName(path) &&
                edition.assets->Resolve(path, {".png", ".svg"})) {
                e.picture = edition.assets->LoadPicture(path);
            }
            out.push_back(std::move(e));
        }
    }
    if (out.empty()) problem = edition.label + ": no sections";
    return out;
}

/// The tiles laid out in rows of `columns`, each `tileW` x `tileH` plus a caption of `captionH` above it.
struct Grid {
    int columns, tileW, tileH, captionH, gap = 16;
    [[nodiscard]] int Width() const { return gap + columns * (tileW + gap); }
    // Rounds up to whole rows: 7 sections in 6 columns take (7 + 5) / 6 = 2 rows, and with the
    // contact sheet's sizes the height is 16 + 2 * 388 = 792.
    [[nodiscard]] int Height(std::size_t n) const {
        const int rows =
            static_cast<int>((n + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
        return gap + rows * (captionH + tileH + gap);
    }
    // The top left of the picture area; the caption sits in the captionH pixels above it. On the
    // miss map's grid index 5 is column 1, row 1: x = 16 + 391 = 407, y = 16 + 550 + 34 = 600.
    [[nodiscard]] SDL_Point Origin(std::size_t index) const {
        const int c = static_cast<int>(index % static_cast<std::size_t>(columns));
        const int r = static_cast<int>(index / static_cast<std::size_t>(columns));
        return {gap + c * (tileW + gap), gap + r * (captionH + tileH + gap) + captionH};
    }
};

/// The picture scaled into the tile at `at`, `scale` tile pixels per illustration pixel.
void DrawPicture(SDL_Surface& sheet, const Entry& e, SDL_Point at, const Grid& grid, float& scale) {
    SDL_Surface* src = e.picture ? e.picture->Surface() : nullptr;
    if (!src) {
        Fill(sheet, at.x, at.y, grid.tileW, grid.tileH, NO_PICTURE);
        Label(sheet, at.x + 8, at.y + 8, grid.tileW - 16, 18, "no picture " + e.data->Illust, INK);
        // Zero tells the callbacks that there is no picture to put marks on.
        scale = 0;
        return;
    }
    // The smaller ratio keeps the proportions and fits both sides. A 750 x 750 picture in a 375 x
    // 500 tile gets 0.5 and leaves the lower 125 pixels as paper.
    scale = std::min(static_cast<float>(grid.tileW) / static_cast<float>(src->w),
                     static_cast<float>(grid.tileH) / static_cast<float>(src->h));
    SDL_Rect to{at.x, at.y, static_cast<int>(static_cast<float>(src->w) * scale),
                static_cast<int>(static_cast<float>(src->h) * scale)};
    SDL_Rect from{0, 0, src->w, src->h};
    SDL_SoftStretchLinear(src, &from, &sheet, &to);
}

/// The answer rectangle (the pixels the game counts as right) and the decoys, over a drawn picture.
void DrawAnswer(SDL_Surface& sheet, const Section& s, SDL_Point at, float scale) {
    const auto x = [&](float px) { return at.x + static_cast<int>(std::lround(px * scale)); };
    const auto y = [&](float px) { return at.y + static_cast<int>(std::lround(px * scale)); };
    // Whole-number halves, as in ContentLint, so an odd size loses a pixel: x 200 with width 101
    // spans 150 to 250.
    const int left = s.AnswerX - s.AnswerW / 2, top = s.AnswerY - s.AnswerH / 2;
    // The size is the distance between the two rounded edges, so each edge is rounded just as the
    // decoys are; a tiny answer still gets one pixel.
    Outline(sheet, x(static_cast<float>(left)), y(static_cast<float>(top)),
            std::max(1, x(static_cast<float>(left + s.AnswerW / 2 * 2)) - x(static_cast<float>(left))),
            std::max(1, y(static_cast<float>(top + s.AnswerH / 2 * 2)) - y(static_cast<float>(top))), 2, RECTANGLE);
    for (const Decoy& d : s.Decoys)
        Ring(sheet, x(static_cast<float>(d.x)), y(static_cast<float>(d.y)), 7, DECOY);
}

std::string Write(SDL_Surface& sheet, const std::filesystem::path& file) {
    if (!engine::WritePng(&sheet, file)) return "could not write " + file.string() + ": " + SDL_GetError();
    return {};
}

// Short enough that a two-digit stage and the miss map's counts fit a tile's width.
std::string Caption(const Entry& e) { return "stage " + std::to_string(e.stage) + "-" + std::to_string(e.section); }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

/// A sheet for the entries, or null (with `problem`) when it would be too large.
SurfacePtr Sheet(const Grid& grid, std::size_t n, std::string& problem) {
    const int w = grid.Width(), h = grid.Height(n);
    // Tested before anything is allocated. The limit allows 14 rows of the miss map (16 + 14 * 550
    // = 7716), so 56 sections, and 21 rows of the contact sheet, so 126.
    if (w > MAX_SHEET_PIXELS || h > MAX_SHEET_PIXELS) {
        problem = std::to_string(n) + " sections make a sheet of " + std::to_string(w) + " x " + std::to_string(h) +
                  " pixels, over " + std::to_string(MAX_SHEET_PIXELS);
        return nullptr;
    }
    SurfacePtr sheet = NewSurface(w, h);
    if (!sheet) problem = std::string("no memory for the sheet: ") + SDL_GetError();
    if (sheet) SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, PAPER.r, PAPER.g, PAPER.b, PAPER.a));
    return sheet;
}

/// Every section of the edition drawn as a tile of `grid`, `draw` adding its marks and caption, written to `file`.
template <class Draw>
std::string DrawSheet(const AuthorTools::Edition& edition, const Grid& grid, const std::filesystem::path& file,
                      Draw draw) {
    std::optional<RemoteData> doc;
    std::string problem;
    // doc is declared before the entries and so destroyed after them, as their pointers require.
    const std::vector<Entry> entries = Entries(edition, doc, problem);
    if (entries.empty()) return problem;
    SurfacePtr sheet = Sheet(grid, entries.size(), problem);
    if (!sheet) return problem;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SDL_Point at = grid.Origin(i);
        float scale = 0;
        DrawPicture(*sheet, entries[i], at, grid, scale);
        draw(*sheet, entries[i], at, scale);
    }
    return Write(*sheet, file);
}

} // namespace

namespace AuthorSheets {

std::string MissMap(const AuthorTools::Edition& edition, const std::filesystem::path& file) {
    const Grid grid{4, 375, 500, 34};
    return DrawSheet(edition, grid, file, [&](SDL_Surface& sheet, const Entry& e, SDL_Point at, float scale) {
        int hits = 0, taps = 0;
        if (scale > 0) {
            // Taps sit in the middle of each step: at 5, 15, 25 and so on for a step of 10, so a
            // picture 300 wide gets 30 in a row. A scale above zero also implies that e.picture is
            // set.
            for (int py = MISS_MAP_STEP / 2; py < e.picture->Height(); py += MISS_MAP_STEP) {
                for (int px = MISS_MAP_STEP / 2; px < e.picture->Width(); px += MISS_MAP_STEP) {
                    const bool hit = PlayKit::AnswerContains(*e.data, {static_cast<float>(px), static_cast<float>(py)});
                    hits += hit ? 1 : 0;
                    ++taps;
                    const int x = at.x + static_cast<int>(static_cast<float>(px) * scale);
                    const int y = at.y + static_cast<int>(static_cast<float>(py) * scale);
                    Fill(sheet, x - 1, y - 1, 3, 3, hit ? HIT : MISS);
                }
            }
            // Drawn after the taps so that their dots do not cover the outline and the rings.
            DrawAnswer(sheet, *e.data, at, scale);
        }
        Label(sheet, at.x, at.y - grid.captionH + 6, grid.tileW, 20,
              Caption(e) + "   right " + std::to_string(hits) + " of " + std::to_string(taps), INK);
    });
}

std::string ContactSheet(const AuthorTools::Edition& edition, const std::filesystem::path& file) {
    const Grid grid{6, 240, 320, 52};
    return DrawSheet(edition, grid, file, [&](SDL_Surface& sheet, const Entry& e, SDL_Point at, float scale) {
        if (scale > 0) DrawAnswer(sheet, *e.data, at, scale);
        Label(sheet, at.x, at.y - grid.captionH + 2, grid.tileW, 18, Caption(e), INK);
        Label(sheet, at.x, at.y - grid.captionH + 26, grid.tileW, 16, FirstLine(e.data->Question), INK);
    });
}

} // namespace AuthorSheets
