// The patient figure: images from CustomVar's tables, places from the placement table.
#include "scenes/clinic/PatientFigure.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "scenes/clinic/FrameSprites.h"
#include "scenes/clinic/TreatmentFrame.h"

namespace {

// Assembles a patient from separate sprites and later adjusts them. The build step comes first: it
// stores the patient number, the placement and pointers to the parts, which the other methods
// read. Images are found from the patient number, counted from 1, with eyes, eyelids and redness
// stored as pairs. Eyes, pupils and mouth start as children of the body and so follow its position
// and scale, while overlays and moved pupils may hang from other parents.
const std::array<std::string, 3>& mouthsOf(int p) { return p == 2 ? CustomVar::MulutCemanis : CustomVar::Mulut; }

}  // namespace

lantern::Sprite* PatientFigure::build(lantern::Node& layer, int patient, const PatientPlacement& at, Mouth mouth, int z,
                                      int eyeZ) {
    p_ = patient;
    // Keeps the address, not a copy: the placement must outlive later calls to addEyelids.
    at_ = &at;
    auto body = spriteOrEmpty(CustomVar::Badan[size_t(p_ - 1)]);
    body->setScale(kBodyScale);
    // Two images per patient: patient 3 uses indexes 4 and 5.
    auto eyeA = spriteOrEmpty(CustomVar::Mata[size_t(2 * p_ - 2)]);
    auto eyeB = spriteOrEmpty(CustomVar::Mata[size_t(2 * p_ - 1)]);
    // The offsets are in the body's own coordinates, before its scale is applied.
    eyeA->setPosition(at.eyeA);
    eyeB->setPosition(at.eyeB);
    eyeA_ = body->add(eyeA, eyeZ);
    eyeB_ = body->add(eyeB, eyeZ);
    auto pupilA = spriteOrEmpty("SceneChara/Pupil.png");
    auto pupilB = spriteOrEmpty("SceneChara/Pupil.png");
    pupilA->setPosition(at.eyeA);
    pupilB->setPosition(at.eyeB);
    pupilA_ = body->add(pupilA, 0);
    pupilB_ = body->add(pupilB, 0);
    auto m = spriteOrEmpty(mouthsOf(p_)[size_t(mouth)]);
    m->setPosition(at.mouth);
    mouth_ = body->add(m, 0);
    body->setPosition(GlobalVar::design(kBodyDesign.x, kBodyDesign.y));
    body_ = layer.add(body, z);
    return body_;
}

std::array<lantern::Sprite*, 2> PatientFigure::addEyelids(lantern::Node* parentA, lantern::Node* parentB, int z) {
    std::array<lantern::Sprite*, 2> lids{};
    // Without a build there is no placement to read, so both entries come back null.
    if (!at_) return lids;
    // A null parent falls back to that side's eye, each side on its own.
    lantern::Node* parents[] = {parentA ? parentA : eyeA_, parentB ? parentB : eyeB_};
    const lantern::Vec2 offsets[] = {at_->eyelidA, at_->eyelidB};
    for (int i = 0; i < 2; ++i) {
        auto lid = spriteOrEmpty(CustomVar::KelopakNew[2 * size_t(p_ - 1) + size_t(i)]);
        lid->setPosition(offsets[i]);
        if (parents[i]) lids[size_t(i)] = parents[i]->add(lid, z);
    }
    return lids;
}

// Unlike addEyelids, this ignores the placement's eyelid offsets and works from the eye's size, so
// the lid fits the eye even under another parent.
std::array<lantern::Sprite*, 2> PatientFigure::addEyelidsOnEyes(lantern::Node* parentA, lantern::Node* parentB, int z,
                                                                float cover) {
    std::array<lantern::Sprite*, 2> lids{};
    lantern::Sprite* eyes[] = {eyeA_, eyeB_};
    lantern::Node* parents[] = {parentA ? parentA : eyeA_, parentB ? parentB : eyeB_};
    for (int i = 0; i < 2; ++i) {
        if (!eyes[i] || !parents[i]) continue;
        auto lid = spriteOrEmpty(CustomVar::KelopakNew[2 * size_t(p_ - 1) + size_t(i)]);
        const lantern::Size eye = eyes[i]->contentSize();
        const float height = lid->contentSize().height;
        // With an eye 100 high, a lid 80 high and a cover of 0.6, the scale is 60 / 80 = 0.75. An
        // empty sprite has no height, so 1 avoids dividing by zero.
        const float scaleY = height > 0 ? cover * eye.height / height : 1;
        lid->setScaleY(scaleY);
        // Continuing that example, the lid is drawn 60 high and centred at 100 - 30 = 70, so it
        // spans 40 to 100 and its top meets the eye's top.
        const lantern::Vec2 inEye{eye.width / 2, eye.height - height * scaleY / 2};
        // The point goes through world space because the parent may not be the eye and may have
        // its own position and scale.
        lid->setPosition(parents[i]->convertToNodeSpace(eyes[i]->convertToWorldSpace(inEye)));
        lids[size_t(i)] = parents[i]->add(lid, z);
    }
    return lids;
}

std::array<lantern::Sprite*, 2> PatientFigure::addRedness(int z) {
    std::array<lantern::Sprite*, 2> overlays{};
    lantern::Sprite* eyes[] = {eyeA_, eyeB_};
    for (int i = 0; i < 2; ++i) {
        if (!eyes[i] || !body_) continue;
        auto overlay = spriteOrEmpty(CustomVar::IritasiNew[2 * size_t(p_ - 1) + size_t(i)]);
        // The overlay and the eye are both children of the body, so the eye's position can be used
        // unchanged.
        overlay->setPosition(eyes[i]->position());
        overlays[size_t(i)] = body_->add(overlay, z);
    }
    return overlays;
}

std::array<lantern::Sprite*, 2> PatientFigure::addRednessInEyes(int z) {
    std::array<lantern::Sprite*, 2> overlays{};
    lantern::Sprite* eyes[] = {eyeA_, eyeB_};
    for (int i = 0; i < 2; ++i) {
        if (!eyes[i]) continue;
        auto overlay = spriteOrEmpty(CustomVar::IritasiNew[2 * size_t(p_) - 2 + size_t(i)]);
        // As a child of the eye, the overlay is placed in the eye's own space, where the centre is
        // half its size.
        overlay->setPosition(eyes[i]->contentSize().width / 2, eyes[i]->contentSize().height / 2);
        overlays[size_t(i)] = eyes[i]->add(overlay, z);
    }
    return overlays;
}

void PatientFigure::movePupilsInto(lantern::Node* parentA, lantern::Node* parentB, lantern::Vec2 offsetA,
                                   lantern::Vec2 offsetB, int z) {
    lantern::Sprite* pupils[] = {pupilA_, pupilB_};
    lantern::Node* parents[] = {parentA, parentB};
    const lantern::Vec2 offsets[] = {offsetA, offsetB};
    for (int i = 0; i < 2; ++i) {
        lantern::Sprite* pupil = pupils[i];
        // A null parent leaves that pupil where it is, so one side can be moved alone.
        if (!pupil || !parents[i] || !pupil->parent()) continue;
        // Holds a shared reference across the move: the old parent's child list may be the last
        // owner, and removal would then destroy the pupil.
        std::shared_ptr<lantern::Node> kept;
        for (const auto& c : pupil->parent()->children()) {
            if (c.get() == pupil) kept = c;
        }
        pupil->removeFromParent(false);
        const lantern::Size s = parents[i]->contentSize();
        // In a parent of 80 by 60, an offset of (5, -3) puts the pupil at (45, 27).
        pupil->setPosition(lantern::Vec2{s.width / 2, s.height / 2} + offsets[i]);
        parents[i]->addChild(std::move(kept), z);
    }
}

// Changes the image on the existing sprite, so its place and order stay. The enum value is the
// index into the patient's three mouths.
void PatientFigure::setMouth(Mouth mouth) { ZuvoRes::initSprite(mouth_, mouthsOf(p_)[size_t(mouth)]); }

// Meant for pupils that are still children of the body; after movePupilsInto they use another
// parent's coordinates, in which the eye's position does not apply.
void PatientFigure::placePupils(lantern::Vec2 offsetA, lantern::Vec2 offsetB) {
    if (pupilA_ && eyeA_) pupilA_->setPosition(eyeA_->position() + offsetA);
    if (pupilB_ && eyeB_) pupilB_->setPosition(eyeB_->position() + offsetB);
}

void PatientFigure::scalePupils(float scaleA, float scaleB) {
    if (pupilA_) pupilA_->setScale(scaleA);
    if (pupilB_) pupilB_->setScale(scaleB);
}

void PatientFigure::stand(float height) {
    if (!body_) return;
    // Both coordinates are set from the design values and not added to the current ones, so
    // repeated calls do not push the body further right.
    const float shift = p_ == 1 ? 0 : kPatientShift;
    body_->setPosition(GlobalVar::design(kBodyDesign.x + shift, height));
}
