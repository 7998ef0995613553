// The kit's layout check on small scenes: each rule fires where a text does not read
// cleanly, and stays quiet where a design covers, clips or owns a text.
#include "kit/ScreenLayout.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "engine/CairoRenderer.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "kit/JavaSide.h"
#include "kit/SceneFixture.h"
#include "kit/ShellScreenFixture.h"

using namespace engine;

namespace {

class ScreenLayoutTest : public kit::SceneFixture {
protected:
    // 640 x 1136 pixels for a 640 x 1136 design: one pixel a unit.
    ScreenLayoutTest() : kit::SceneFixture(Size(640, 1136), Size(640, 1136)) {}

    void SetUp() override {
        kit::SceneFixture::SetUp();
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({"/usr/share/fonts/truetype/noto"});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        kit::SceneFixture::TearDown();
    }

    Label* text(Node* parent, const std::string& shown, const Vec2& at, float size = 30) {
        Label* label = Label::createWithTTF(shown, "NotoSans-Regular.ttf", size);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(at);
        parent->addChild(label, 1);
        return label;
    }
    // A picture of one colour, w x h, opaque but for `clearEnds` columns at each side (a
    // pill's rounded ends, drawn as clear columns).
    Sprite* picture(Node* parent, const Vec2& at, int w, int h, const Color4B& colour, int clearEnds = 0) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                const bool clear = x < clearEnds || x >= w - clearEnds;
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = clear ? 0 : colour.a;
            }
        Image image;
        image.initWithRawData(rgba.data(), w, h);
        auto* texture = new Texture2D();
        texture->initWithImage(image);
        Sprite* sprite = Sprite::createWithTexture(texture);
        texture->release();
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite;
    }
    MenuItem* button(Node* parent, const Vec2& at, const Size& size) {
        auto* item = MenuItem::create();
        item->setContentSize(size);
        item->setPosition(at);
        auto* menu = Menu::create();
        menu->setPosition(Vec2::ZERO);
        menu->addChild(item);
        parent->addChild(menu, 2);
        return item;
    }
    // A screen of its own: a window-filling layer, as every screen and popup is.
    LayerColor* screen(const Color4B& colour, int z = 0) {
        auto* layer = LayerColor::create(colour, 640, 1136);
        scene()->addChild(layer, z);
        return layer;
    }

    std::vector<std::string> faults(const kit::LayoutRules& rules = kit::LayoutRules()) {
        std::vector<std::string> found;
        for (const kit::LayoutFault& f : kit::layoutFaults(scene(), rules))
            found.push_back(f.rule + ": " + f.text + (f.other.empty() ? "" : " / " + f.other));
        return found;
    }

    std::vector<std::string> saved;
};

using Faults = std::vector<std::string>;

TEST_F(ScreenLayoutTest, TextOnTextOffTheWindowAndTooSmallAreFound) {
    screen(Color4B(0, 0, 0, 255));
    text(scene(), "Best score", Vec2(320, 900));
    text(scene(), "Least moves", Vec2(330, 910));  // on the first
    text(scene(), "A long line that runs past the side", Vec2(620, 500));
    text(scene(), "tiny", Vec2(320, 100), 12);  // a 16-pixel line box: under 18
    text(scene(), "Parked", Vec2(-400, 500));   // wholly outside with the scene: not shown, no fault
    EXPECT_EQ(faults(), (Faults{"on text: Best score / Least moves",
                                "off the window: A long line that runs past the side", "too small: tiny"}));
}

TEST_F(ScreenLayoutTest, AControlIsNoFaultUnderItsOwnCaptionButIsUnderAnother) {
    screen(Color4B(0, 0, 0, 255));
    MenuItem* close = button(scene(), Vec2(540, 700), Size(100, 60));
    text(close, "X", Vec2(50, 30));                            // its own
    text(scene(), "A heading running right", Vec2(340, 700));  // into the close button
    EXPECT_EQ(faults(), (Faults{"under a control: A heading running right / MenuItem \"X\""}));
}

// A text centred on an icon button is no caption of it unless it is the button's own child.
TEST_F(ScreenLayoutTest, AStrayTextCentredOnAButtonIsUnderIt) {
    screen(Color4B(0, 0, 0, 255));
    button(scene(), Vec2(320, 700), Size(120, 120));
    text(scene(), "Share", Vec2(320, 700));
    EXPECT_EQ(faults(), (Faults{"under a control: Share / MenuItem"}));
}

TEST_F(ScreenLayoutTest, CoveredAndScrolledTextIsNotShownButACutOneIsFound) {
    screen(Color4B(0, 0, 0, 255));
    auto* list = ScrollView::create(Size(300, 200));
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setPosition(170, 100);
    scene()->addChild(list, 3);
    text(list->getContainer(), "Scrolled half away", Vec2(150, 205));  // past the top: scrolled, no fault
    text(list->getContainer(), "A row's text wider than its list", Vec2(150, 100));
    // A dialog opened over the screen may hide the screen's text.
    LayerColor* dialog = screen(Color4B(0, 0, 0, 0), 5);
    auto* panel = LayerColor::create(Color4B(40, 40, 40, 255), 640, 300);
    panel->setPosition(0, 450);
    dialog->addChild(panel);
    text(scene(), "Under the dialog", Vec2(320, 600));
    Label* onPanel = text(panel, "On the panel", Vec2(320, 150));
    onPanel->setColor(Color3B(60, 60, 60));  // too faint on (40, 40, 40)
    EXPECT_EQ(kit::shownTexts(scene()).size(), 3u);
    EXPECT_EQ(faults(), (Faults{"cut: A row's text wider than its list", "faint: On the panel"}));
}

// Its own screen's picture drawn over a text hides it from the player: a fault, where a
// dialog over the screen is not.
TEST_F(ScreenLayoutTest, ATextItsOwnScreenDrawsAPictureOverIsHidden) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    text(own, "Ready to play?", Vec2(320, 600));
    picture(own, Vec2(320, 600), 500, 120, Color4B(90, 90, 90, 255))->setLocalZOrder(2);
    EXPECT_EQ(faults(), (Faults{"hidden: Ready to play? / Sprite"}));
}

// A text wholly off the window on a panel in sight is lost; with its panel slid out, parked.
TEST_F(ScreenLayoutTest, ATextOffTheWindowIsLostUnlessItsPanelIsOutToo) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    Sprite* panel = picture(own, Vec2(320, 568), 600, 1000, Color4B(0, 0, 0, 255));
    text(panel, "Awesome Score!", Vec2(-300, 500));
    Sprite* menu = picture(own, Vec2(-400, 568), 300, 1000, Color4B(0, 0, 0, 255));
    text(menu, "Settings", Vec2(150, 500));
    EXPECT_EQ(faults(), (Faults{"lost off the window: Awesome Score! / Sprite"}));
}

// Contrast is judged on what is drawn behind the text, pictures included, at the text's own
// opacity: 4.5:1 under 24 pixels, 3:1 above.
TEST_F(ScreenLayoutTest, ContrastIsJudgedOnThePixelsBehindAtTheTextsOpacity) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    picture(own, Vec2(320, 900), 400, 100, Color4B(242, 184, 57, 255));
    text(own, "Start", Vec2(320, 900), 32)->setColor(Color3B::WHITE);  // 1.8:1 on the yellow picture
    Label* dim = text(own, "Played", Vec2(320, 600), 20);              // grey at 100 of 255 on black
    dim->setColor(Color3B(200, 200, 200));
    dim->setOpacity(100);
    Label* large = text(own, "Score", Vec2(320, 300), 30);  // 3.9:1 is enough at 30 pixels
    large->setColor(Color3B(110, 110, 110));
    Label* small = text(own, "moves", Vec2(320, 200), 20);  // but not at 20
    small->setColor(Color3B(110, 110, 110));
    EXPECT_EQ(faults(), (Faults{"faint: Start", "faint: Played", "faint: moves"}));
    EXPECT_NEAR(kit::contrast(Color3B(25, 25, 25), Color3B(56, 56, 56)), 1.5f, 0.1f);
    EXPECT_NEAR(kit::contrast(Color3B::WHITE, Color3B::BLACK), 21.0f, 0.01f);
}

// A text on a pill keeps to the pill's drawn pixels with room at its ends, not to its box.
TEST_F(ScreenLayoutTest, ATextStaysOnItsBackingsDrawnPixelsWithRoomAtItsEnds) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    Sprite* pill = picture(own, Vec2(320, 700), 300, 60, Color4B(100, 100, 100, 255), 40);
    text(pill, "Fits well", Vec2(150, 30), 24);
    Sprite* toast = picture(own, Vec2(320, 400), 300, 60, Color4B(100, 100, 100, 255), 40);
    text(toast, "Runs into the rounded ends", Vec2(150, 30), 24);  // inside the box, past the drawn pixels
    EXPECT_EQ(faults(), (Faults{"off its backing: Runs into the rounded ends / Sprite"}));
}

TEST_F(ScreenLayoutTest, AButtonsOnlyCaptionStandsAtItsMiddle) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    MenuItem* centred = button(own, Vec2(320, 800), Size(300, 90));
    picture(centred, Vec2(150, 45), 300, 90, Color4B(20, 90, 40, 255));
    text(centred, "Play", Vec2(150, 45));
    MenuItem* high = button(own, Vec2(320, 500), Size(300, 90));
    picture(high, Vec2(150, 45), 300, 90, Color4B(20, 90, 40, 255));
    text(high, "Auto Complete", Vec2(150, 60));  // 15 pixels above the middle
    EXPECT_EQ(faults(), (Faults{"caption off centre: Auto Complete / MenuItem \"Auto Complete\""}));
}

TEST_F(ScreenLayoutTest, ATextTouchingAPictureBesideItIsFound) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    text(own, "98765", Vec2(320, 800));
    picture(own, Vec2(270, 800), 30, 30, Color4B(255, 210, 0, 255));  // a star on the figure's first digit
    text(own, "2147483647", Vec2(320, 500));
    picture(own, Vec2(460, 500), 40, 40, Color4B(255, 255, 255, 255));  // an avatar clear of it
    EXPECT_EQ(faults(), (Faults{"touching: 98765 / Sprite"}));
}

TEST_F(ScreenLayoutTest, AnEnglishTextOnATranslatedScreenIsFound) {
    screen(Color4B(0, 0, 0, 255));
    text(scene(), "Win a game", Vec2(320, 800));
    text(scene(), "Gewinne ein Spiel", Vec2(320, 600));
    text(scene(), "Kestrow", Vec2(320, 400));  // a name both languages share is not in the set
    kit::LayoutRules rules;
    rules.foreignTexts = {"Win a game"};
    EXPECT_EQ(faults(rules), (Faults{"not in the screen's language: Win a game"}));
}

// A side menu's panel slides over the home screen: its rows' texts meet the home screen's
// buttons and texts only where no panel lies between them.
TEST_F(ScreenLayoutTest, TextOnAPanelDrawnOverAnotherScreenMeetsNothingUnderThePanel) {
    screen(Color4B(0, 0, 0, 255));
    button(scene(), Vec2(300, 700), Size(300, 100));
    text(scene(), "Home caption", Vec2(300, 640));
    LayerColor* menu = screen(Color4B(0, 0, 0, 0), 5);
    auto* panel = LayerColor::create(Color4B(50, 50, 50, 255), 300, 1136);
    panel->setPosition(340, 0);
    menu->addChild(panel);
    text(panel, "Settings", Vec2(150, 700));   // on the panel, over the button's end
    text(panel, "Bookmarks", Vec2(100, 640));  // on the panel, over the home caption's end
    EXPECT_EQ(faults(), Faults{});
    panel->setOpacity(40);  // a see-through panel hides nothing
    const Faults seeThrough = faults();
    EXPECT_NE(std::find(seeThrough.begin(), seeThrough.end(), "on text: Home caption / Bookmarks"), seeThrough.end());
    EXPECT_NE(std::find(seeThrough.begin(), seeThrough.end(), "under a control: Settings / MenuItem"),
              seeThrough.end());
}

TEST_F(ScreenLayoutTest, AShrunkTranslationIsMeasuredAgainstTheSameScreenElsewhere) {
    screen(Color4B(0, 0, 0, 255));
    Label* caption = text(scene(), "Numbered", Vec2(320, 500), 40);
    kit::LayoutRules rules;
    rules.referenceSizes = kit::textSizes(scene());
    caption->setString("Nummerierte Spiele");
    caption->setScale(0.68f);  // under 70 % of the English text
    EXPECT_EQ(faults(rules), (Faults{"shrunk: Nummerierte Spiele"}));
    caption->setScale(0.72f);
    EXPECT_EQ(faults(rules), Faults{});
}

// The exit screen's title broken five ways at once is caught five times, once by each rule
// it breaks, not once for the lot.
TEST_F(ScreenLayoutTest, ATitleBrokenFiveWaysIsCaughtByEachRule) {
    LayerColor* own = screen(Color4B(30, 30, 30, 255));
    Sprite* ribbon = picture(own, Vec2(320, 900), 200, 60, Color4B(200, 40, 40, 255), 10);
    MenuItem* close = button(own, Vec2(470, 900), Size(60, 60));
    text(close, "X", Vec2(30, 30));
    Label* title = text(ribbon, "Do you really want to exit?", Vec2(100, 30), 12);  // too small
    title->setColor(Color3B(190, 40, 40));                                          // faint on its ribbon
    title->setScaleX(1.8f);  // past the ribbon, under the close button
    kit::LayoutRules rules;
    rules.foreignTexts = {"Do you really want to exit?"};  // English on a German screen
    const Faults found = faults(rules);
    for (const char* rule :
         {"too small", "faint", "off its backing", "under a control", "not in the screen's language"})
        EXPECT_EQ(
            std::count_if(found.begin(), found.end(), [rule](const std::string& f) { return f.rfind(rule, 0) == 0; }),
            1)
            << rule;
}

// A wrapped text leaves no character or two alone on its last line; a line the text breaks
// itself is its own.
TEST_F(ScreenLayoutTest, AWrappedTextsLastLineOfOneOrTwoCharactersIsFound) {
    screen(Color4B(0, 0, 0, 255));
    const float twoWords = text(scene(), "Well played", Vec2(320, 1000))->getContentSize().width;
    text(scene(), "Well played a", Vec2(320, 800))->setDimensions(twoWords + 4, 0);  // "a" wraps alone
    text(scene(), "Well played again", Vec2(320, 600))->setDimensions(twoWords + 4, 0);
    text(scene(), "Score\n97", Vec2(320, 400));
    EXPECT_EQ(faults(), (Faults{"short last line: Well played a"}));
}

// A description in a row wraps across the room the row leaves it, from the medal to the lock.
TEST_F(ScreenLayoutTest, ATextWrappedAtHalfItsRowsRoomIsFound) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    const std::string goal = "Win five games in a row without an undo to earn this medal";
    for (const float y : {800.0f, 500.0f}) {
        Sprite* row = picture(own, Vec2(320, y), 600, 120, Color4B(60, 60, 60, 255));
        picture(row, Vec2(40, 60), 40, 40, Color4B(200, 200, 200, 255));   // the medal
        picture(row, Vec2(570, 60), 30, 40, Color4B(200, 200, 200, 255));  // the lock
        Label* description = text(row, goal, Vec2(70, 60), 22);
        description->setAnchorPoint(Vec2(0, 0.5f));
        description->setDimensions(y > 600 ? 250 : 470, 0);
    }
    EXPECT_EQ(faults(), (Faults{"wrapped narrow: " + goal + " / Sprite"}));
}

// A dialog's question heads its body: drawn smaller than the body's lines, it is found.
TEST_F(ScreenLayoutTest, ADialogTitleSmallerThanItsBodyIsFound) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    for (const float x : {170.0f, 470.0f}) {
        Sprite* panel = picture(own, Vec2(x, 600), 280, 400, Color4B(235, 235, 235, 255));
        Label* title = text(panel, x < 320 ? "New deal?" : "Restart?", Vec2(140, 340), x < 320 ? 20 : 32);
        title->setColor(Color3B(20, 20, 20));
        Label* body = text(panel, "The game you are playing will be lost", Vec2(140, 220), 28);
        body->setDimensions(240, 0);
        body->setColor(Color3B(20, 20, 20));
    }
    EXPECT_EQ(faults(), (Faults{"title smaller than its body: New deal? / The game you are playing will be lost"}));
}

// A medal laid in its row stays well inside the row's drawn pixels: over a rounded end, or a few
// pixels off the row's edge, it reads as set on the edge.
TEST_F(ScreenLayoutTest, APictureOnItsBackingsRoundedEndIsFound) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    picture(own, Vec2(320, 800), 500, 100, Color4B(90, 90, 90, 255), 20);
    picture(own, Vec2(95, 800), 30, 30, Color4B(230, 200, 40, 255));  // over the clear end
    picture(own, Vec2(320, 650), 500, 100, Color4B(90, 90, 90, 255));
    picture(own, Vec2(88, 650), 30, 30, Color4B(230, 200, 40, 255));  // 3 pixels off the edge
    picture(own, Vec2(320, 500), 500, 100, Color4B(90, 90, 90, 255), 20);
    picture(own, Vec2(140, 500), 30, 30, Color4B(230, 200, 40, 255));
    EXPECT_EQ(faults(), (Faults{"picture on its backing's edge: Sprite / Sprite",
                                "picture on its backing's edge: Sprite / Sprite"}));
}

// A band of colour holds something: a text, a picture or a control; a thin rule is no band.
TEST_F(ScreenLayoutTest, AnEmptyBandIsFound) {
    LayerColor* own = screen(Color4B(0, 0, 0, 255));
    auto band = [own](float y, float height) {
        auto* layer = LayerColor::create(Color4B(70, 70, 70, 255), 640, height);
        layer->setPosition(0, y);
        own->addChild(layer);
        return layer;
    };
    band(0, 90);
    text(band(400, 90), "Your rank: 12", Vec2(320, 45));
    band(700, 2);
    EXPECT_EQ(faults(), (Faults{"empty band: LayerColor"}));
}

// A screen a menu entry opens is titled with the entry's caption: its largest own text near
// the top, not a button's caption above it.
TEST_F(ScreenLayoutTest, AScreenOpenedFromAMenuEntryIsTitledWithItsCaption) {
    const struct {
        const char* title;
        Faults found;
    } cases[] = {
        {"Settings", {}},
        {"Setting", {"not its menu's name: Setting / Settings"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        scene()->removeAllChildren();
        kit::CountingLayer* settings = kit::CountingLayer::create();
        settings->setTag(5006);
        scene()->addChild(settings);
        text(settings, c.title, Vec2(200, 1090), 40);
        MenuItem* share = button(settings, Vec2(560, 1100), Size(120, 60));
        text(share, "Share", Vec2(60, 30), 24);
        text(settings, "Sound", Vec2(200, 900), 30);
        kit::LayoutRules rules;
        rules.words.openedFrom = {{"Settings", 5006}};
        EXPECT_EQ(faults(rules), c.found);
    }
}

// A picture that stands for one thing names it with the text on its line, or else with the
// one under it: the dice of a random deal beside a numbered deal's words says the wrong kind.
TEST_F(ScreenLayoutTest, AnIconStandsBesideTheTextThatNamesWhatItStandsFor) {
    screen(Color4B(0, 0, 0, 255));
    auto icon = [this](const std::string& name, const Vec2& at, Node* parent = nullptr) {
        std::vector<unsigned char> rgba(40 * 40 * 4, 255);
        Image image;
        image.initWithRawData(rgba.data(), 40, 40);
        Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance()->addImage(image, name));
        sprite->setPosition(at);
        (parent != nullptr ? parent : scene())->addChild(sprite);
    };
    icon("dice.png", Vec2(100, 1000));
    text(scene(), "Numbered #164", Vec2(220, 1000), 24);
    icon("number-sign.png", Vec2(100, 800));
    text(scene(), "Numbered #88", Vec2(220, 800), 24);
    icon("dice.png", Vec2(320, 600));  // its caption under it; the heading on its line is too far
    text(scene(), "Random", Vec2(320, 555), 24);
    text(scene(), "Deal Type", Vec2(100, 600), 24);
    // A choice drawn as a button: its own caption under its picture, a row's long name nearer.
    MenuItem* choice = button(scene(), Vec2(460, 400), Size(60, 100));
    icon("number-sign.png", Vec2(30, 70), choice);
    text(choice, "Numbered", Vec2(30, 10), 24);
    text(scene(), "Type of deal", Vec2(330, 420), 24);
    kit::LayoutRules rules;
    rules.words.pictureNames = {{"dice.png", {"Random"}}, {"number-sign.png", {"Numbered"}}};
    EXPECT_EQ(faults(rules), (Faults{"beside an icon of another thing: Numbered #164 / dice.png"}));
    TextureCache::getInstance()->removeTextureForKey("dice.png");
    TextureCache::getInstance()->removeTextureForKey("number-sign.png");
}

// A picture taken of one of the game's screens holds, where that screen draws its words, only
// what the screen draws behind them: its words painted in would show in the picture's language.
TEST_F(ScreenLayoutTest, APictureOfTheGamesScreenWithTheScreensWordsInItIsFound) {
    LayerColor* table = screen(Color4B(20, 90, 60, 255));
    Label* words = text(table, "Random #164", Vec2(320, 100), 24);
    const kit::PicturedScreen pictured = kit::pictureOfScreen(scene(), {"shot.png"});
    ASSERT_EQ(pictured.places.size(), 1u);
    // The screen as the picture shows it: with its words, and taken without them.
    auto take = [this](const std::string& name) {
        CairoRenderer renderer;
        renderer.setUsesKeptCopies(false);
        renderer.renderNode(scene(), Color4F::BLACK);
        Image frame;
        renderer.getFrameImage(frame);
        return TextureCache::getInstance()->addImage(frame, name);
    };
    Texture2D* withWords = take("shot.png");
    words->setVisible(false);
    Texture2D* without = take("clean-shot.png");
    scene()->removeAllChildren();
    LayerColor* page = screen(Color4B(0, 0, 0, 255));
    for (Texture2D* texture : {withWords, without}) {
        Sprite* shot = Sprite::createWithTexture(texture);
        shot->setPosition(320, 568);
        shot->setScale(0.5f);
        page->addChild(shot);
    }
    kit::LayoutRules rules;
    rules.words.pictured = {pictured};
    rules.words.pictured[0].pictures.push_back("clean-shot.png");
    const std::vector<kit::LayoutFault> found = kit::layoutFaults(scene(), rules);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule + ": " + found[0].text + " / " + found[0].other,
              "words in a picture: shot.png / Random #164");
    TextureCache::getInstance()->removeTextureForKey("shot.png");
    TextureCache::getInstance()->removeTextureForKey("clean-shot.png");
}

// An English month is a word of another language on a translated screen, as a whole word
// only, also under a dialog opened over it; a month the language writes the same is its own
// (Indonesian "Mar").
TEST_F(ScreenLayoutTest, AnEnglishMonthOnATranslatedScreenIsFound) {
    screen(Color4B(0, 0, 0, 255));
    text(scene(), "Zuletzt aktualisiert 25 Dec 2026, 10:00", Vec2(320, 900), 24);
    text(scene(), "25.12.2026, 10:00", Vec2(320, 700), 24);
    text(scene(), "Decken", Vec2(320, 500), 24);
    kit::LayoutRules rules;
    rules.words.foreignWords = {"Dec", "December"};
    EXPECT_EQ(faults(rules), (Faults{"not in the screen's language: Zuletzt aktualisiert 25 Dec 2026, 10:00"}));
    // A coach mark's dim layer over the screen only puts its texts aside.
    screen(Color4B(0, 0, 0, 160), 5);
    EXPECT_EQ(faults(rules), (Faults{"not in the screen's language: Zuletzt aktualisiert 25 Dec 2026, 10:00"}));
    if (kit::JavaSide::get() == nullptr)
        GTEST_SKIP() << "no Java VM for the locales' months";
    const std::set<std::string> german = kit::englishMonthsOn("de"), indonesian = kit::englishMonthsOn("in");
    EXPECT_EQ(german.count("Dec"), 1u);
    EXPECT_EQ(german.count("Jan"), 0u);  // "Jan." is German too
    EXPECT_EQ(indonesian.count("Dec"), 1u);
    EXPECT_EQ(indonesian.count("Mar"), 0u);
    EXPECT_TRUE(kit::englishMonthsOn("en").empty());
}

}  // namespace
