// The card faces read as playing cards: suit colour in both top corners (the
// strip a covering card leaves visible), one big pip on an ace, a framed
// figure on a court card, red hearts and diamonds, black spades and clubs,
// and no two faces alike. Checked on a few regions of every style.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "ResourceFiles.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Value.h"

namespace {

struct Pixel {
    int r, g, b, a;
    bool red() const { return a > 200 && r > 150 && g < 90 && b < 90; }
    bool black() const { return a > 200 && r < 70 && g < 70 && b < 70; }
    bool light() const { return a > 200 && r > 225 && g > 225 && b > 200; }
};

// One style's sheet, decoded, with lookup of a pixel inside a named frame.
class CardSheet {
public:
    explicit CardSheet(int style) {
        const art::Sheet* sheet = nullptr;
        std::string plist = "kestrow_cards_style" + std::to_string(style) + ".plist";
        for (const art::Sheet& s : restest::manifest().sheets)
            if (s.plist == plist)
                sheet = &s;
        if (!sheet)
            return;
        std::string folder = restest::resourcePath(sheet->folder) + "/";
        engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(folder + plist);
        if (!map.count("frames") || !_image.initWithImageFile(folder + sheet->textureName()))
            return;
        for (const auto& [name, value] : map.at("frames").asValueMap()) {
            int x, y, w, h;
            if (std::sscanf(value.asValueMap().at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) ==
                4)
                _frames[name] = {x, y, w, h};
        }
    }
    bool loaded() const { return _frames.size() == 52; }
    int width() const { return 104; }
    int height() const { return 144; }

    Pixel at(const std::string& frame, int x, int y) const {
        const auto& f = _frames.at(frame);
        unsigned v = _image.getPixel(f[0] + x, f[1] + y);
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    }
    bool anyIn(const std::string& frame, int x0, int y0, int x1, int y1,
               const std::function<bool(const Pixel&)>& test) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(frame, x, y)))
                    return true;
        return false;
    }
    size_t hash(const std::string& frame) const {
        size_t h = 1469598103934665603ull;
        for (int y = 0; y < height(); y += 2)
            for (int x = 0; x < width(); x += 2)
                h = (h ^ _image.getPixel(_frames.at(frame)[0] + x, _frames.at(frame)[1] + y)) * 1099511628211ull;
        return h;
    }

private:
    engine::Image _image;
    std::map<std::string, std::array<int, 4>> _frames;
};

class CardArt : public ::testing::TestWithParam<int> {};

TEST_P(CardArt, ShowsTheSuitColourInBothTopCornersAndNoOtherColour) {
    CardSheet sheet(GetParam());
    ASSERT_TRUE(sheet.loaded());
    const int w = sheet.width(), h = sheet.height();
    const int strip = static_cast<int>(0.3 * h);  // what a card above leaves in view
    for (int suit = 0; suit < 4; ++suit) {
        bool red = suit >= 2;  // diamond, heart
        auto ink = [red](const Pixel& p) { return red ? p.red() : p.black(); };
        auto wrong = [red](const Pixel& p) { return red ? p.black() : p.red(); };
        for (int rank = 1; rank <= 13; ++rank) {
            std::string name = art::cardFrameName(suit, rank, GetParam());
            SCOPED_TRACE(name);
            EXPECT_TRUE(sheet.anyIn(name, 0, 0, w * 35 / 100, strip, ink)) << "no rank in the top left corner";
            EXPECT_TRUE(sheet.anyIn(name, w * 65 / 100, 0, w, strip, ink)) << "no suit in the top right corner";
            EXPECT_TRUE(sheet.anyIn(name, w * 65 / 100, h - strip, w, h, ink)) << "no turned index at the bottom";
            EXPECT_FALSE(sheet.anyIn(name, 0, 0, w, h, wrong)) << "ink of the other colour";
        }
    }
}

TEST_P(CardArt, MarksAcesWithOnePipAndCourtsWithAFramedFigure) {
    CardSheet sheet(GetParam());
    ASSERT_TRUE(sheet.loaded());
    const int w = sheet.width(), h = sheet.height();
    for (int suit = 0; suit < 4; ++suit) {
        bool red = suit >= 2;
        Pixel centre = sheet.at(art::cardFrameName(suit, 1, GetParam()), w / 2, h / 2);
        EXPECT_TRUE(red ? centre.red() : centre.black()) << art::cardFrameName(suit, 1, GetParam());
        // A court card's figure stands in a framed panel whose left edge runs
        // down the card; a number card shows plain face there.
        for (int rank = 2; rank <= 13; ++rank) {
            std::string name = art::cardFrameName(suit, rank, GetParam());
            Pixel face = sheet.at(name, 10, h / 2);
            int plain = 0, samples = 0;
            for (int y = h * 3 / 10; y < h * 7 / 10; y += 4, ++samples) {
                Pixel p = sheet.at(name, w * 22 / 104, y);
                if (std::abs(p.r - face.r) + std::abs(p.g - face.g) + std::abs(p.b - face.b) < 12)
                    ++plain;
            }
            EXPECT_EQ(plain, rank >= 11 ? 0 : samples) << name;
        }
    }
}

TEST_P(CardArt, DrawsFiftyTwoDifferentFaces) {
    CardSheet sheet(GetParam());
    ASSERT_TRUE(sheet.loaded());
    std::set<size_t> faces;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            faces.insert(sheet.hash(art::cardFrameName(suit, rank, GetParam())));
    EXPECT_EQ(faces.size(), 52u);
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, CardArt, ::testing::Values(0, 1, 2, 3));

// The four styles differ from one another, so a style change shows.
TEST(CardStyles, LookDifferentFromEachOther) {
    std::set<size_t> aces;
    for (int style = 0; style <= 3; ++style) {
        CardSheet sheet(style);
        ASSERT_TRUE(sheet.loaded()) << style;
        aces.insert(sheet.hash(art::cardFrameName(0, 1, style)));
    }
    EXPECT_EQ(aces.size(), 4u);
}

}  // namespace
