// The picture matching: the ring of pictures, the shuffle that moves images and kinds together,
// the live line in the colour of the picture under the finger, and the joined pairs kept in ink.
#include "scenes/treatments/mild/SceneRabunRingan5TesWarnaB.h"

#include "audio/ZuvoAudio.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/particles.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shared/Sparkle.h"

namespace {

constexpr const char* kBackdrop = "BackdropDaftarPasien.png";
constexpr const char* kPanel = "PanelTestWarna.png";
constexpr const char* kQuestionPanel = "PanelPertanyaan.png";
constexpr lantern::Vec2 kQuestionPanelAt{495, 595};
constexpr lantern::Vec2 kCaptionAt{496, 574};
constexpr lantern::Size kCaptionBox{500, 52};
constexpr float kCaptionSize = 40;
constexpr const char* kCaptionEnglish = "Find and connect the same object";
constexpr const char* kCaptionIndonesian = "Hubungkan gambar yang sama";

struct Kind {
    const char* image;
    lantern::Color3B colour;
};
// Row k - 1 holds kind k, so the table needs kKinds rows. The colour is for the line, not the
// picture.
constexpr Kind kKindTable[] = {
    {"SceneRabunRingan5TesWarnaB/Item1.png", {255, 0, 0}},
    {"SceneRabunRingan5TesWarnaB/Item2.png", {255, 170, 0}},
    {"SceneRabunRingan5TesWarnaB/Item3.png", {255, 255, 100}},
    {"SceneRabunRingan5TesWarnaB/Item4.png", {210, 210, 100}},
};
// The ring, design; at creation the kinds 1, 1, 2, 2, 3, 3, 4, 4.
constexpr lantern::Vec2 kRing[] = {{265, 420}, {150, 325}, {265, 170}, {493, 130},
                                   {750, 170}, {491, 475}, {750, 420}, {890, 325}};
constexpr float kPictureScale = 0.8f;
constexpr int kPictureZ = 1;

// The spin and the jump run one after the other, so a celebration lasts 1 s. The spin has to stay
// as long as kKeepLineSeconds, or the kept line no longer jumps together with its two pictures.
constexpr float kSpinSeconds = 0.5f, kSpinDegrees = 720;
constexpr float kJumpSeconds = 0.5f, kJumpHeight = 100;
constexpr float kKeepLineSeconds = 0.5f;
constexpr float kGrowScale = 1.1f, kGrowSeconds = 0.25f, kPauseSeconds = 0.05f, kShrinkSeconds = 0.5f;
constexpr float kHomeAwaySeconds = 0.5f;
constexpr lantern::Vec2 kHomeAway{-300, 0};

constexpr SparkleStyle kMatchSparkle{0.35f, 300, {0.5f, 0.5f, 0.5f, 0.5f}, {2.2f, 2.2f, 2.2f, 0.5f}};
constexpr float kSparkleScale = 0.5f;

}  // namespace

SceneRabunRingan5TesWarnaB::SceneRabunRingan5TesWarnaB() : SubTestScene(Treatment::Mild, steps::mild::kColourTest) {}

lantern::ScenePtr SceneRabunRingan5TesWarnaB::scene() { return makeScene<SceneRabunRingan5TesWarnaB>(); }

lantern::Color3B SceneRabunRingan5TesWarnaB::kindColour(int kind) {
    return kind >= 1 && kind <= kKinds ? kKindTable[kind - 1].colour : lantern::Color3B::black();
}

int SceneRabunRingan5TesWarnaB::kindOf(int i) const { return pictures_[size_t(i)]->tag(); }

void SceneRabunRingan5TesWarnaB::build() {
    using namespace lantern;
    // An image that fails to load becomes an empty sprite, so the pointers kept in pictures_ need
    // no null checks.
    const auto sprite = [](const char* name) {
        auto s = ZuvoRes::createSprite(name);
        return s ? s : Sprite::create();
    };
    addAt(sprite(kBackdrop), 512, 384);
    auto panel = sprite(kPanel);
    const float panelY = panel->contentSize().height / 2;
    addAt(std::move(panel), 512, panelY);
    addAt(sprite(kQuestionPanel), kQuestionPanelAt.x, kQuestionPanelAt.y);
    for (int i = 0; i < kPictures; ++i) {
        // Indexes 0 and 1 give kind 1, 6 and 7 give kind 4. From here on the tag carries the kind:
        // matching, colours and the shuffle read the tag, never the image.
        const int kind = i / 2 + 1;
        auto p = sprite(kKindTable[kind - 1].image);
        p->setTag(kind);
        p->setScale(kPictureScale);
        pictures_[size_t(i)] = addAt(std::move(p), kRing[i].x, kRing[i].y, kPictureZ);
    }
    auto caption =
        Label::create(GlobalVar::language == 0 ? kCaptionIndonesian : kCaptionEnglish, "fonts/Dimbo.ttf", kCaptionSize);
    if (caption) {
        // Our font runs wider than the box: shrunk to it where it must.
        const float wide = caption->contentSize().width;
        // A caption 625 wide would get the scale 500 / 625 = 0.8; one that fits the box keeps its
        // size.
        if (wide > kCaptionBox.width) caption->setScale(kCaptionBox.width / wide);
        caption->setTextColor({0, 0, 0, 255});
        addAt(std::move(caption), kCaptionAt.x, kCaptionAt.y);
    }
    // Ink surfaces as wide as the screen, centred on it: their points are the layer's.
    const float m = GlobalVar::relativeSize.x;
    // One surface for each pair, so a newly joined line can jump while the earlier ones stay
    // still.
    for (auto& ink : inks_) {
        auto surface = RenderSurface::create({2 * m + 1024, 768});
        ink = addAt(std::move(surface), 512, 384);
    }
    line_ = add(LineNode::create());
    addHomeButton();
}

void SceneRabunRingan5TesWarnaB::playOpening() {
    SubTestScene::playOpening();  // the corner Home grows in
    // Touches wait until the pictures have popped in: the callbacks that end generateSoal()'s
    // actions lift the freeze.
    frozen_ = true;
    generateSoal();
    scheduleUpdate();
}

void SceneRabunRingan5TesWarnaB::generateSoal() {
    using namespace lantern;
    std::array<int, kPictures> slots;
    // Draws a random order of 0 to 7: -1 marks a free slot, and a draw that hits a taken slot is
    // repeated, so each index lands exactly once.
    slots.fill(-1);
    for (int i = 0; i < kPictures; ++i) {
        int j = 0;
        do {
            j = GlobalVar::getRandom(0, kPictures - 1);
        } while (slots[size_t(j)] != -1);
        slots[size_t(j)] = i;
    }
    // Swapping picture j with picture P[j]: image and kind change places, positions stay.
    for (int j = 0; j < kPictures; ++j) {
        Sprite* a = pictures_[size_t(j)];
        Sprite* b = pictures_[size_t(slots[size_t(j)])];
        // Both kinds are read before either is written. Kinds only change places, so the board
        // keeps two pictures of each; a picture paired with itself stays as it was.
        const int ka = a->tag(), kb = b->tag();
        a->setFrame(kKindTable[kb - 1].image);
        b->setFrame(kKindTable[ka - 1].image);
        a->setTag(kb);
        b->setTag(ka);
    }
    for (Sprite* p : pictures_) {
        p->setScale(0);
        p->setRotation(0);
        p->runAction(sequence({easeBackOut(scaleTo(kPopSeconds, kPictureScale)), callFunc([this] { unfreeze(); })}));
    }
}

bool SceneRabunRingan5TesWarnaB::onTouchBegan(const lantern::Touch& touch) {
    if (frozen_) return false;
    for (int i = 0; i < kPictures; ++i) {
        lantern::Sprite* p = pictures_[size_t(i)];
        if (!p->boundingBox().contains(touch.location) || pairDone(p->tag())) continue;
        startPicture_ = i;
        startKind_ = p->tag();
        lineStart_ = p->position();
        dragging_ = true;
        lineColour_ = startColour_ = kindColour(startKind_);
        break;
    }
    // The touch is taken even when it lands on no picture; dragging_ is not set then, and
    // onTouchMoved() does nothing.
    return true;
}

void SceneRabunRingan5TesWarnaB::redrawLine(lantern::Vec2 to) {
    line_->clear();
    line_->setLineWidth(kLineWidth);
    line_->drawLine(lineStart_, to, {lineColour_, 255});
}

void SceneRabunRingan5TesWarnaB::onTouchMoved(const lantern::Touch& touch) {
    if (!dragging_) return;
    finger_ = touch.location;
    redrawLine(finger_);
    for (int i = 0; i < kPictures; ++i) {
        // The start picture is skipped, as the finger begins on it. A wrong picture doesn't break
        // the drag: it only sets endKind_, and the child may go on to the twin without lifting the
        // finger.
        if (i == startPicture_ || !pictures_[size_t(i)]->boundingBox().contains(finger_)) continue;
        endKind_ = kindOf(i);
        if (endKind_ == startKind_) match(i);
        return;
    }
}

void SceneRabunRingan5TesWarnaB::celebrate(lantern::Node* node) {
    using namespace lantern;
    node->runAction(sequence({rotateBy(kSpinSeconds, kSpinDegrees), jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1),
                              // A finished board stays frozen until the next one pops in (or the scene closes).
                              callFunc([this] {
                                  // match() has counted this pair by the time this runs, and
                                  // cleanScreen() resets the count only at 1.5 s, after the 1 s
                                  // celebration. With kBoardEndSeconds under 1 s the finished
                                  // board would unfreeze here.
                                  if (pairsJoined_ < kKinds) unfreeze();
                              })}));
    auto burst = makeSparkle(kMatchSparkle);
    burst->setScale(kSparkleScale);
    burst->setPosition(node->position());
    addChild(std::move(burst));
}

void SceneRabunRingan5TesWarnaB::match(int reached) {
    using namespace lantern;
    frozen_ = true;
    ZuvoAudio::playEffect("sfx/done_effect1");
    celebrate(pictures_[size_t(reached)]);
    celebrate(pictures_[size_t(startPicture_)]);
    // The line is drawn again, now to the twin's own position, before it is stamped; otherwise the
    // kept ink would end where the finger happened to be.
    redrawLine(pictures_[size_t(reached)]->position());
    pairDone_[size_t(startKind_ - 1)] = true;
    // pairsJoined_ doesn't count this pair yet, so its value, 0 to 3, is the index of the next
    // unused surface.
    RenderSurface* kept = inks_[size_t(pairsJoined_)];
    kept->stamp(*line_);
    kept->runAction(sequence(
        {delay(kKeepLineSeconds), callFunc([this] { line_->clear(); }), jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1)}));
    if (++pairsJoined_ == kKinds) {
        ++boards_;
        frozen_ = true;
        afterDelay(kBoardEndSeconds, [this] { cleanScreen(); });
        if (boards_ >= kBoards) {
            markStepDone();
            afterDelay(kClosingSeconds, [this] { playClosing(); });
        } else {
            afterDelay(kNextBoardSeconds, [this] { generateSoal(); });
        }
    }
    dragging_ = false;
    startKind_ = -1;
    endKind_ = -2;
}

void SceneRabunRingan5TesWarnaB::onTouchEnded(const lantern::Touch&) {
    if (dragging_) {
        dragging_ = false;
        // Reached only when the drag ended without a twin. After a match dragging_ is already
        // false, and the live line is left to match()'s delayed clear.
        line_->clear();
    }
    startKind_ = -1;
    endKind_ = -2;
}

void SceneRabunRingan5TesWarnaB::update(float) {
    bool found = false;
    for (lantern::Sprite* p : pictures_) {
        if (p->boundingBox().contains(finger_)) {
            lineColour_ = kindColour(p->tag());
            // Once a picture under the finger is found, later ones that miss can't put the start
            // colour back. The new colour shows at the next redrawLine().
            found = true;
        } else if (!found) {
            lineColour_ = startColour_;
        }
    }
}

void SceneRabunRingan5TesWarnaB::cleanScreen() {
    using namespace lantern;
    pairsJoined_ = 0;
    for (RenderSurface* ink : inks_) ink->clear();
    pairDone_.fill(false);
    for (Sprite* p : pictures_) {
        // The pictures end at scale 0, so generateSoal() can change their images unseen.
        p->runAction(sequence(
            {easeBackIn(scaleTo(kGrowSeconds, kGrowScale)), delay(kPauseSeconds), scaleTo(kShrinkSeconds, 0)}));
    }
    if (home_) home_->runAction(moveBy(kHomeAwaySeconds, kHomeAway));
}
