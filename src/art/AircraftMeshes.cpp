/*
 * Builds the jets, the missile and the tracer as code-made meshes, one function for each. A public
 * function makes its own MeshBuilder, adds lofts, slabs and boxes to it and returns what Build
 * gives, so calls share nothing but the colour constants. The jets differ mainly in the
 * proportions they pass to Fuselage, Wings and Fin, while MissileParts shapes both the standalone
 * missile and the pair hung under the missile jet. Placement and the unlit switch are builder
 * state that applies to parts added afterwards, so the order of calls matters.
 */
#include "art/AircraftMeshes.h"

#include "platform/render/MeshBuilder.h"

namespace Art {

using namespace Engine;

namespace {

using Section = MeshBuilder::Section;

const Color kCanopy{0.12f, 0.2f, 0.32f};
const Color kNozzle{0.18f, 0.18f, 0.2f};
const Color kFlame{1.0f, 0.55f, 0.15f};

// A fuselage from nose (+Z) to tail, `length` long, `radius` at its widest, a canopy on top.
void Fuselage(MeshBuilder& b, float length, float radius, const Color& body, const Color& nose) {
    // A section reads z, x, y, half-width, half-height, and sections run from tail to nose. With a
    // length of 12, h is 6 and the body ends at z = 4.2; the nose loft starts by repeating that
    // ring, so change both together or a step opens between the two colours.
    const float h = length * 0.5f;
    b.Loft({{-h, 0, 0, radius * 0.7f, radius * 0.6f},
            {-h * 0.6f, 0, 0, radius, radius * 0.85f},
            {h * 0.3f, 0, 0.05f, radius, radius},
            {h * 0.7f, 0, 0, radius * 0.6f, radius * 0.6f}},
           8, body);
    b.Loft({{h * 0.7f, 0, 0, radius * 0.6f, radius * 0.6f}, {h, 0, -0.05f, 0.0f, 0.0f}}, 8, nose);
    b.Loft({{h * 0.05f, 0, radius * 0.7f, radius * 0.5f, radius * 0.3f},
            {h * 0.3f, 0, radius * 0.95f, radius * 0.55f, radius * 0.5f},
            {h * 0.6f, 0, radius * 0.6f, 0.0f, 0.0f}},
           6, kCanopy);
    // Engine nozzle and a hint of afterburner, unlit so it glows.
    b.Loft({{-h - 0.5f, 0, 0, radius * 0.55f, radius * 0.5f}, {-h + 0.05f, 0, 0, radius * 0.7f, radius * 0.6f}}, 8,
           kNozzle);
    // With h at 6, the flame's base at -6.45 sits 0.05 inside the nozzle, which ends at -6.5, and
    // its tip reaches -6.9, so the jet is longer than `length`. Unlit goes off again because
    // callers add their wings and fins to the same builder.
    b.SetUnlit(true);
    b.Loft({{-h - 0.9f, 0, 0, 0.0f, 0.0f}, {-h - 0.45f, 0, 0, radius * 0.4f, radius * 0.35f}}, 6, kFlame);
    b.SetUnlit(false);
}

// A wing pair from the fuselage side out to `span`/2, mirrored left and right.
void Wings(MeshBuilder& b, float rootFront, float rootBack, float tipFront, float tipBack, float span,
           float rootX, float y, float dihedral, const Color& color) {
    // Only x changes sign between the sides: a span of 9 puts the tips at 4.5 and -4.5. A negative
    // dihedral lowers the tips.
    for (float side : {1.0f, -1.0f}) {
        const float tip = side * span * 0.5f;
        b.Slab({Vector3(side * rootX, y, rootFront), Vector3(tip, y + dihedral, tipFront),
                Vector3(tip, y + dihedral, tipBack), Vector3(side * rootX, y, rootBack)},
               Vector3::up, 0.16f, color);
    }
}

// A vertical fin at x, leaning outward by `cant` (x offset at the top).
void Fin(MeshBuilder& b, float x, float cant, float rootFront, float rootBack, float topFront, float topBack,
         float base, float height, const Color& color) {
    // For twin fins the caller multiplies both x and cant by the side, so 0.55 and 0.4 put the
    // tops at 0.95 and -0.95.
    b.Slab({Vector3(x, base, rootFront), Vector3(x + cant, base + height, topFront),
            Vector3(x + cant, base + height, topBack), Vector3(x, base, rootBack)},
           Vector3::right, 0.14f, color);
}

// The missile is centred on the origin and scales with its length, except for the fin thickness.
// At length 3 the radius is 0.15, the body runs from z = -1.5 to 0.9 and the red tip closes at
// 1.5.
void MissileParts(MeshBuilder& b, const Color& body, float length) {
    const float h = length * 0.5f;
    const float r = length * 0.05f;
    b.Loft({{-h, 0, 0, r * 0.8f, r * 0.8f}, {h * 0.6f, 0, 0, r, r}}, 6, body);
    b.Loft({{h * 0.6f, 0, 0, r, r}, {h, 0, 0, 0.0f, 0.0f}}, 6, Color(0.85f, 0.15f, 0.12f));
    for (int i = 0; i < 4; ++i) {
        // d points outward at 45, 135, 225 and 315 degrees, so the fins form an X. n is square to
        // both d and the long axis, which makes it the normal of the fin's flat side.
        const Vector3 d = Quaternion::AngleAxis(45.0f + 90.0f * static_cast<float>(i), Vector3::forward) * Vector3::up;
        const Vector3 n = Vector3::Cross(d, Vector3::forward);
        b.Slab({d * r - Vector3(0, 0, h * 0.95f), d * r - Vector3(0, 0, h * 0.55f), d * (r * 3.5f) - Vector3(0, 0, h * 0.8f),
                d * (r * 3.5f) - Vector3(0, 0, h * 0.98f)},
               n, 0.05f, Color(0.35f, 0.35f, 0.38f));
    }
}

} // namespace

std::shared_ptr<Mesh> AircraftMeshes::MissileJet() {
    MeshBuilder b("MissileJet");
    const Color body{0.62f, 0.7f, 0.8f};
    const Color wing{0.5f, 0.58f, 0.68f};
    Fuselage(b, kJetLength, 0.75f, body, Color(0.3f, 0.34f, 0.4f));
    // Delta wings: long root, pointed tip far back.
    Wings(b, 2.2f, -4.8f, -4.2f, -5.2f, 9.0f, 0.5f, -0.15f, 0.0f, wing);
    Fin(b, 0.0f, 0.0f, -2.6f, -5.6f, -5.0f, -6.2f, 0.5f, 2.4f, wing);
    // Two missiles on pylons under the wings: the mark of this variant.
    for (float side : {1.0f, -1.0f}) {
        b.SetPlacement(Matrix4x4::Translate({side * 2.4f, -0.65f, -1.6f}));
        MissileParts(b, Color(0.95f, 0.95f, 0.93f), 2.6f);
        // The pylon's box is given in aircraft coordinates, so the missile's placement must be
        // gone first or the offset would count twice. The pylon reaches down to y = -0.575, just
        // into the missile, whose top is at -0.52.
        b.ResetPlacement();
        b.Box({side * 2.4f, -0.4f, -1.6f}, {0.1f, 0.35f, 1.0f}, wing);
    }
    return b.Build();
}

std::shared_ptr<Mesh> AircraftMeshes::GunJet() {
    MeshBuilder b("GunJet");
    const Color body{0.72f, 0.64f, 0.45f};
    const Color wing{0.42f, 0.47f, 0.3f};
    Fuselage(b, kJetLength, 0.8f, body, Color(0.85f, 0.7f, 0.15f));
    // Straight, slightly tapered wings with tip tanks.
    Wings(b, 1.0f, -1.8f, 0.2f, -1.2f, 9.6f, 0.55f, -0.2f, 0.25f, wing);
    for (float side : {1.0f, -1.0f}) {
        // The tanks sit on the wing tips by hand-matched numbers: 4.8 is half the 9.6 span, and
        // 0.05 is the wing's y of -0.2 plus its dihedral of 0.25. Changing the wings means
        // changing these too.
        b.Loft({{-1.5f, side * 4.8f, 0.05f, 0.0f, 0.0f}, {-0.9f, side * 4.8f, 0.05f, 0.22f, 0.22f},
                {0.9f, side * 4.8f, 0.05f, 0.22f, 0.22f}, {1.6f, side * 4.8f, 0.05f, 0.0f, 0.0f}},
               6, body);
        // Tailplanes.
        b.Slab({Vector3(side * 0.5f, 0.0f, -4.3f), Vector3(side * 2.6f, 0.1f, -5.3f), Vector3(side * 2.6f, 0.1f, -5.9f),
                Vector3(side * 0.5f, 0.0f, -5.9f)},
               Vector3::up, 0.12f, wing);
        Fin(b, side * 0.55f, side * 0.4f, -3.8f, -5.9f, -5.4f, -6.3f, 0.4f, 2.0f, wing);
    }
    // The gun: a long dark barrel out of the nose.
    b.Loft({{5.2f, 0.0f, -0.35f, 0.11f, 0.11f}, {7.6f, 0.0f, -0.35f, 0.09f, 0.09f}}, 6, Color(0.12f, 0.12f, 0.12f));
    // The housing spans z = 4.6 to 5.4 and so hides the barrel's rear end at 5.2; the muzzle at
    // 7.6 stands 1.6 ahead of the nose tip.
    b.Box({0.0f, -0.35f, 5.0f}, {0.3f, 0.3f, 0.8f}, Color(0.2f, 0.2f, 0.2f));
    return b.Build();
}

std::shared_ptr<Mesh> AircraftMeshes::EnemyJet(const Color& bodyColor) {
    MeshBuilder b("EnemyJet");
    // Wings, tailplanes and canards take half the body's brightness, so one colour argument tints
    // the whole jet.
    const Color dark{bodyColor.r * 0.5f, bodyColor.g * 0.5f, bodyColor.b * 0.5f};
    Fuselage(b, kJetLength, 0.7f, bodyColor, Color(0.2f, 0.2f, 0.22f));
    // Swept wings with a slight anhedral.
    Wings(b, 0.8f, -2.6f, -3.0f, -4.0f, 9.4f, 0.5f, 0.0f, -0.3f, dark);
    for (float side : {1.0f, -1.0f}) {
        b.Slab({Vector3(side * 0.5f, 0.0f, -4.0f), Vector3(side * 2.2f, 0.0f, -5.4f), Vector3(side * 2.2f, 0.0f, -6.0f),
                Vector3(side * 0.5f, 0.0f, -6.0f)},
               Vector3::up, 0.12f, dark);
        Fin(b, side * 0.45f, side * 0.6f, -3.4f, -5.8f, -5.2f, -6.4f, 0.35f, 1.9f, bodyColor);
    }
    // Canards: the silhouette an enemy has and the player's jets lack.
    for (float side : {1.0f, -1.0f})
        b.Slab({Vector3(side * 0.5f, 0.1f, 3.2f), Vector3(side * 1.8f, 0.1f, 2.4f), Vector3(side * 1.8f, 0.1f, 2.0f),
                Vector3(side * 0.5f, 0.1f, 2.2f)},
               Vector3::up, 0.1f, dark);
    return b.Build();
}

std::shared_ptr<Mesh> AircraftMeshes::Missile(const Color& body) {
    MeshBuilder b("Missile");
    MissileParts(b, body, 3.0f);
    b.SetUnlit(true);
    // The tail of a missile 3 long is at z = -1.5; the flame starts 0.05 inside it and must move
    // if that length changes.
    b.Loft({{-1.9f, 0, 0, 0.0f, 0.0f}, {-1.45f, 0, 0, 0.1f, 0.1f}}, 6, kFlame);
    return b.Build();
}

std::shared_ptr<Mesh> AircraftMeshes::Tracer(float length, const Color& color) {
    MeshBuilder b("Tracer");
    b.SetUnlit(true);
    const float w = 0.09f;
    // The streak trails behind the origin: at length 4 it runs from a point at z = -4, is widest
    // at -0.8 and ends blunt at 0. Its width stays the same at any length.
    b.Loft({{-length, 0, 0, 0.0f, 0.0f}, {-length * 0.2f, 0, 0, w, w}, {0.0f, 0, 0, w * 0.6f, w * 0.6f}}, 4, color);
    return b.Build();
}

} // namespace Art
