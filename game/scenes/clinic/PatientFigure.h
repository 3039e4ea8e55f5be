// The patient's figure on a treatment scene: the body with eyes, pupils and mouth placed by the
// placement table, the optional eyelids and redness overlays, the mouth's expressions and the
// body's stand by patient in the opening.
#pragma once

#include <array>

#include "lantern/geometry.h"
#include "layout/FigureLayout.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

enum class Mouth { Smiling = 0, InPain = 1, Startled = 2 };

class PatientFigure {
public:
    static constexpr lantern::Vec2 kBodyDesign = kFigureBodyDesign;
    static constexpr float kBodyScale = kFigureBodyScale;
    static constexpr float kPatientShift = kFigurePatientShift;  // every patient but Ali stands a bit to the right

    // Body at design (458, 420), scale 0.85, added to layer at z; eyes (z eyeZ), pupils at the eye
    // centres and the mouth (z 0, Cemanis' own mouths for p = 2) as children of the body. The
    // scene moves the pupils where it wants them.
    lantern::Sprite* build(lantern::Node& layer, int patient, const PatientPlacement& at, Mouth mouth, int z, int eyeZ);
    // Eyelids (KelopakNew) as children of the given parents (null: the eyes) at the eyelid offsets.
    std::array<lantern::Sprite*, 2> addEyelids(lantern::Node* parentA, lantern::Node* parentB, int z);
    // Eyelids placed from the eyes as drawn, for a scene that draws them above the face: each
    // centred across its eye, its top at the eye's top, squeezed to cover `cover` of the eye's
    // height (none of it reaches past the eye's top onto the face).
    std::array<lantern::Sprite*, 2> addEyelidsOnEyes(lantern::Node* parentA, lantern::Node* parentB, int z,
                                                     float cover);
    // Redness overlays (IritasiNew) over the eyes, children of the body.
    std::array<lantern::Sprite*, 2> addRedness(int z);
    // Redness overlays as children of the eyes, centred on them.
    std::array<lantern::Sprite*, 2> addRednessInEyes(int z);
    // Moves the pupils from the body into the given parents, at each parent's centre + offset.
    void movePupilsInto(lantern::Node* parentA, lantern::Node* parentB, lantern::Vec2 offsetA, lantern::Vec2 offsetB,
                        int z);

    void setMouth(Mouth mouth);
    // Pupils at (eye x + dx, eye y + dy) of their own eye, in the body's coordinates.
    void placePupils(lantern::Vec2 offsetA, lantern::Vec2 offsetB);
    void scalePupils(float scaleA, float scaleB);
    // The opening's stand: the body at its height for the patient, 25 right for all but Ali.
    void stand(float height);

    lantern::Sprite* body() const { return body_; }
    lantern::Sprite* eyeA() const { return eyeA_; }
    lantern::Sprite* eyeB() const { return eyeB_; }
    lantern::Sprite* pupilA() const { return pupilA_; }
    lantern::Sprite* pupilB() const { return pupilB_; }
    lantern::Sprite* mouth() const { return mouth_; }

private:
    int p_ = 1;
    const PatientPlacement* at_ = nullptr;
    lantern::Sprite* body_ = nullptr;
    lantern::Sprite* eyeA_ = nullptr;
    lantern::Sprite* eyeB_ = nullptr;
    lantern::Sprite* pupilA_ = nullptr;
    lantern::Sprite* pupilB_ = nullptr;
    lantern::Sprite* mouth_ = nullptr;
};
