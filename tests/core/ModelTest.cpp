#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "model/DegreeOfFreedom.h"
#include "model/FigureRenderer.h"
#include "model/FileName.h"
#include "model/Joint.h"
#include "model/JointWalk.h"
#include "model/Matrix4.h"
#include "model/Motion.h"
#include "model/PlaybackClock.h"
#include "model/Skeleton.h"
#include "model/Vector3.h"
#include "tests/TestSupport.h"

namespace {

// Times inside a clip look the same wrapped or clamped.
constexpr bool kCycle = true;

TEST(Vector3Test, ToDirectionCases) {
    struct Case {
        Vector3 v;
        double length, pitch, yaw;
    } cases[] = {
        {{0, 3, 0}, 3, -M_PI / 2, 0}, {{0, -3, 0}, 3, M_PI / 2, 0}, {{0, 0, 0}, 0, M_PI / 2, 0},
        {{1, 0, 0}, 1, 0, M_PI / 2},  {{0, 0, -1}, 1, 0, M_PI},     {{0, 0, 1}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        double length, pitch, yaw;
        ToDirection(c.v, length, pitch, yaw);
        EXPECT_NEAR(length, c.length, 1e-12) << c.v;
        EXPECT_NEAR(pitch, c.pitch, 1e-12) << c.v;
        EXPECT_NEAR(yaw, c.yaw, 1e-12) << c.v;
    }
}

TEST(Vector3Test, ToDirectionTurnsZOntoVector) {
    srand(7);
    for (int i = 0; i < 200; ++i) {
        Vector3 v(rand() % 200 - 100.5, rand() % 200 - 100.5, rand() % 200 - 100.5);
        double length, pitch, yaw;
        ToDirection(v, length, pitch, yaw);
        const Matrix4 m = Matrix4::Rotation(AxisY, yaw * 180 / M_PI) *
                          Matrix4::Rotation(AxisX, pitch * 180 / M_PI);
        const Vector3 end = Vector3(0, 0, length) * m;
        EXPECT_NEAR(end.x, v.x, 1e-9);
        EXPECT_NEAR(end.y, v.y, 1e-9);
        EXPECT_NEAR(end.z, v.z, 1e-9);
    }
}

TEST(Vector3Test, LengthsBelowEpsilonCountAsZero) {
    Vector3 tiny(0, 0, 5e-9);
    Normalize(tiny);
    EXPECT_EQ(tiny.z, 5e-9);
    Vector3 v(0, 3, 4);
    Normalize(v);
    EXPECT_DOUBLE_EQ(v.y, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
    EXPECT_DOUBLE_EQ(Angle({1, 0, 0}, {2, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(Angle({1, 0, 0}, {-3, 0, 0}), M_PI);
    EXPECT_DOUBLE_EQ(Angle({1, 0, 0}, {0, 5, 0}), M_PI / 2);
    EXPECT_DOUBLE_EQ(Angle({1, 0, 0}, {0, 0, 5e-9}), 0);
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0, 0, 0.00009));
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0, 0, 0.0002));
}

TEST(Vector3Test, TextForms) {
    std::ostringstream os;
    os << Vector3() << "|" << IndexTriple() << "|" << Matrix4();
    EXPECT_EQ(os.str(),
              "(0, 0, 0)|(-1, -1, -1)|\n1\t0\t0\t0\n0\t1\t0\t0\n0\t0\t1\t0\n0\t0\t0\t1\n");
}

TEST(Matrix4Test, PointTransformIgnoresBottomRow) {
    Matrix4 m;
    m.m[3] = m.m[7] = m.m[11] = 5;
    m.m[15] = 9;
    m.m[12] = 1;
    const Vector3 p = Vector3(2, 3, 4) * m;
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(p.z, 4);
}

DegreeOfFreedom Channel(std::vector<double> samples, double duration,
                        ChannelKind kind = ChannelKind::Rotation) {
    return DegreeOfFreedom("Hips.Xrotation", kind, duration, static_cast<int>(samples.size()),
                           samples.data());
}

TEST(DegreeOfFreedomTest, RefusesNegativeDurationOrNoSamples) {
    const double samples[3] = {1, 2, 3};
    try {
        DegreeOfFreedom("Hips.Xrotation", ChannelKind::Rotation, -0.5, 3, samples);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Creating \"Hips.Xrotation\" DegreeOfFreedom with negative duration or no "
                     "samples (duration = -0.5, # of samples = 3)");
    }
    EXPECT_THROW(DegreeOfFreedom("a", ChannelKind::Position, 1, 0, samples), std::invalid_argument);
    EXPECT_NO_THROW(DegreeOfFreedom("a", ChannelKind::Position, 0, 3, samples));
}

TEST(DegreeOfFreedomTest, ValueAtTimeTable) {
    // Samples 0, 10, 20, 30 over 3 s: value = 10 t inside the clip.
    struct Case {
        bool cycle;
        double t, expected;
    } cases[] = {
        {true, 0, 0}, {true, 1.5, 15}, {true, 3, 30},  {true, 3.5, 5},      {true, -0.5, 25},
        {true, 6, 0}, {false, 4, 30},  {false, -1, 0}, {false, 2.25, 22.5}, {true, 1, 10},
    };
    const DegreeOfFreedom dof = Channel({0, 10, 20, 30}, 3);
    for (const Case& c : cases)
        EXPECT_NEAR(dof.GetValue(c.t, c.cycle), c.expected, 1e-9)
            << "t=" << c.t << " cycle=" << c.cycle;
}

// A clip far shorter than the times asked of it (a tiny frame time): the
// quotient of time and duration overflows, or the wrap rounds by whole clip
// lengths, yet a wrapped time stays inside the clip, so every value lies within
// the samples, and a clamped one is the end sample.
TEST(DegreeOfFreedomTest, TinyClipsGiveValuesWithinTheSamplesAtAnyTime) {
    for (double duration : {3e-308, 1e-300, 1e-12}) {
        const DegreeOfFreedom dof = Channel({10, 20, 30}, duration, ChannelKind::Position);
        for (double t : {5.4, 6.0, 1e6, 1e300, DBL_MAX, -6.0, -1e300, -DBL_MAX}) {
            SCOPED_TRACE(testing::Message() << "duration=" << duration << " t=" << t);
            const double wrapped = dof.GetValue(t, /*cycle=*/true);
            EXPECT_TRUE(wrapped >= 10 && wrapped <= 30) << wrapped;
            EXPECT_EQ(dof.GetValue(t, /*cycle=*/false), t > 0 ? 30 : 10);
        }
    }
    // Two frames 0 and 90, cycling on, at times where the quotient does not
    // overflow but the wrap by subtraction lands up to two clip lengths away.
    const struct {
        double frameTime, t;
    } wraps[] = {
        // clang-format off
        {1e-14, -191 * kClockStep}, {1e-15, 2.44}, {1e-15, -12}, {1e-16, 0.92}, {1e-17, 0.12},
        {1e-18, -0.0152}, {1e-19, -0.000974}, {1e-20, 0.0001}, {1e-20, -0.0001},
        // An ordinary clip at a time far beyond it (about 165 million years),
        // and a rounding before 0.
        {4.54, 5207287069147136}, {4.54, -std::numeric_limits<double>::denorm_min()},
        // clang-format on
    };
    // At the clip's end the interpolation may round past 90 in the last bit.
    const double lastBit = 1e-12;
    for (const auto& c : wraps) {
        const double value = Channel({0, 90}, c.frameTime).GetValue(c.t, /*cycle=*/true);
        EXPECT_TRUE(value >= 0 && value <= 90 + lastBit)
            << "frame time " << c.frameTime << ", t=" << c.t << ": " << value;
    }
}

TEST(DegreeOfFreedomTest, SingleSampleOrZeroDurationHolds) {
    const DegreeOfFreedom one = Channel({42}, 0);
    const DegreeOfFreedom flat = Channel({7, 8, 9}, 0);
    for (bool cycle : {true, false}) {
        for (double t : {-5.0, 0.0, 3.0}) {
            EXPECT_EQ(one.GetValue(t, cycle), 42);
            EXPECT_EQ(flat.GetValue(t, cycle), 7);
        }
    }
}

TEST(DegreeOfFreedomTest, AngleJumpRuleOnRotationsOnly) {
    // Two samples over 2 s, looked up once at time t.
    struct Case {
        double a, b;
        ChannelKind kind;
        double t, expected;
    } cases[] = {
        {170, -170, ChannelKind::Rotation, 1, 180},
        {-100, 100, ChannelKind::Rotation, 1, 180},
        {90, -90, ChannelKind::Rotation, 1, 0},
        // Only a negative sample is turned: 350 to 10 goes the long way, through 180.
        {350, 10, ChannelKind::Rotation, 1, 180},
        {350, 10, ChannelKind::Rotation, 1.5, 95},
        {100, -100, ChannelKind::Position, 1, 0},
        // The turned values are not brought back into range, at the samples either.
        {-100, 100, ChannelKind::Rotation, 0, 260},
        {170, -170, ChannelKind::Rotation, 2, 190},
    };
    for (const Case& c : cases) {
        const DegreeOfFreedom dof = Channel({c.a, c.b}, 2, c.kind);
        EXPECT_NEAR(dof.GetValue(c.t, kCycle), c.expected, 1e-9)
            << c.a << " " << c.b << " t=" << c.t;
    }
}

TEST(DegreeOfFreedomTest, SampleTimesAreARunningSum) {
    // Ten steps of 0.1 add up to just below 1, unlike 10 x 0.1.
    const auto times = DegreeOfFreedom::SampleTimes(1, 11);
    ASSERT_EQ(times->size(), 11u);
    EXPECT_EQ((*times)[0], 0);
    EXPECT_EQ((*times)[10], 0.9999999999999999);
}

TEST(DegreeOfFreedomTest, CachedBracketFollowsTime) {
    const DegreeOfFreedom dof = Channel({0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, ChannelKind::Position);
    for (double t : {0.5, 0.7, 7.5, 3.25, 3.5, 0.0, 8.0})
        EXPECT_NEAR(dof.GetValue(t, kCycle), t, 1e-12);

    // The bracket shows at a sample time that ends one bracket and begins the
    // next: 170 to -170 turns the middle sample into 190, -170 to -170 does not.
    // A fresh lookup there takes the later bracket, a cached one the bracket of
    // the lookup before.
    const DegreeOfFreedom turn = Channel({170, -170, -170}, 2);
    const struct {
        double t, expected;
    } lookups[] = {{1, -170}, {0.5, 180}, {1, 190}, {1.5, -170}, {1, -170}, {0, 170}, {1, 190}};
    for (const auto& lookup : lookups)
        EXPECT_NEAR(turn.GetValue(lookup.t, kCycle), lookup.expected, 1e-9) << "t=" << lookup.t;
}

TEST(FileNameTest, StripExtension) {
    const char* cases[][2] = {
        {"walk.bvh", "walk"},
        {"walk.take1.bvh", "walk.take1"},
        {"walk", "walk"},
        {"", ""},
        {".bvh", ""},
        {"walk.", "walk"},
        {"C:/data.old/walk", "C:/data.old/walk"},
        {"/a/set.2/run", "/a/set.2/run"},
        {"my.renders/scene.inc", "my.renders/scene"},
        {"C:\\mocap\\set.2\\run", "C:\\mocap\\set.2\\run"},
    };
    for (auto& c : cases) {
        std::string s = c[0];
        StripExtension(s);
        EXPECT_EQ(s, c[1]) << c[0];
    }
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// A root with three rotation channels (fixed values) and one child at (1, 0, 0).
Skeleton MakeArm(const double (&angles)[3], RotationOrder order) {
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
    const char* names[3] = {"r.Xrotation", "r.Yrotation", "r.Zrotation"};
    for (int i = 0; i < 3; ++i)
        channels.emplace_back(
            new DegreeOfFreedom(names[i], ChannelKind::Rotation, 0, 1, &angles[i]));
    auto* root = new Joint("r", {0, 0, 0}, {}, {}, {0, 1, 2}, order);
    root->AddChild(new Joint("c", {1, 0, 0}, {}, {}, {}));
    return Skeleton("arm", root, new Motion("arm", 0, std::move(channels)), 1, 2, 3);
}

TEST(JointTest, RotationOrderDecidesPose) {
    // The child's (1, 0, 0) is turned by the last axis of the order first.
    struct Case {
        RotationOrder order;
        double angles[3];
        Vector3 child;
    } cases[] = {
        {kDefaultRotationOrder, {0, 0, 90}, {0, 1, 0}},
        {kDefaultRotationOrder, {0, 90, 90}, {0, 0, -1}},
        {{AxisY, AxisX, AxisZ}, {0, 90, 90}, {0, 1, 0}},
        {{AxisX, AxisY, AxisZ}, {90, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Skeleton arm = MakeArm(c.angles, c.order);
        RecordingRenderer r;
        arm.Draw(0, kCycle, r);
        ASSERT_EQ(r.joints.size(), 2u);
        ASSERT_EQ(r.bones.size(), 1u);
        ExpectNear(r.joints[0], {0, 0, 0});
        ExpectNear(r.bones[0].first, {0, 0, 0});
        ExpectNear(r.bones[0].second, c.child);
        ExpectNear(r.joints[1], c.child);
    }
}

TEST(JointTest, ChannelsReplaceOffsetAndIndexZeroIsAChannel) {
    const double y[2] = {5, 7};
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
    channels.emplace_back(new DegreeOfFreedom("j.Yposition", ChannelKind::Position, 1, 2, y));
    Motion motion("m", 1, std::move(channels));
    Joint joint("j", {1, 2, 3}, {4, 5, 6}, {-1, 0, -1}, {});
    Vector3 p, r;
    joint.GetPosition(p, motion, 0.5, kCycle);
    joint.GetRotation(r, motion, 0.5, kCycle);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 6);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(r.x, 4);
    EXPECT_EQ(r.z, 6);
}

TEST(JointTest, WalkVisitsParentsFirstInChildOrderWithWorldPoints) {
    // root at (1, 0, 0) turned 90 degrees about Z; a at (0, 2, 0) below it with
    // a1 at (0, 0, 3); b at (4, 0, 0).
    const double angle = 90;
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
    channels.emplace_back(
        new DegreeOfFreedom("root.Zrotation", ChannelKind::Rotation, 0, 1, &angle));
    Motion motion("m", 0, std::move(channels));
    Joint root("root", {1, 0, 0}, {}, {}, {-1, -1, 0});
    auto* a = new Joint("a", {0, 2, 0}, {}, {}, {});
    a->AddChild(new Joint("a1", {0, 0, 3}, {}, {}, {}));
    root.AddChild(a);
    root.AddChild(new Joint("b", {4, 0, 0}, {}, {}, {}));

    struct Visit {
        std::string name;
        Vector3 point;
        bool hasBone;
        Vector3 boneStart;
    };
    std::vector<Visit> visits;
    ForEachJointPose(root, motion, 0, kCycle, Matrix4(), [&visits](const JointPose& pose) {
        visits.push_back({pose.joint.name, pose.point, pose.hasBone, pose.boneStart});
    });
    const Visit expected[] = {
        {"root", {1, 0, 0}, false, {0, 0, 0}},
        {"a", {-1, 0, 0}, true, {1, 0, 0}},
        {"a1", {-1, 0, 3}, true, {-1, 0, 0}},
        {"b", {1, 4, 0}, true, {1, 0, 0}},
    };
    ASSERT_EQ(visits.size(), std::size(expected));
    for (size_t i = 0; i < visits.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(visits[i].name, expected[i].name);
        ExpectNear(visits[i].point, expected[i].point);
        EXPECT_EQ(visits[i].hasBone, expected[i].hasBone);
        if (expected[i].hasBone) ExpectNear(visits[i].boneStart, expected[i].boneStart);
    }
}

TEST(JointTest, ShortBonesAreSkippedAndDeepTreesAreDestroyed) {
    auto* root = new Joint("root", {}, {}, {}, {});
    root->AddChild(new Joint("a", {0, 0, 0.9e-8}, {}, {}, {}));
    root->AddChild(new Joint("b", {0, 0, 1e-8}, {}, {}, {}));
    Skeleton s("s", root, new Motion("s", 0, {}), 0, 0, 0);
    RecordingRenderer r;
    s.Draw(0, false, r);
    EXPECT_EQ(r.joints.size(), 3u);
    EXPECT_EQ(r.bones.size(), 1u);

    // A chain far deeper than any file may nest is still released.
    Joint* deep = new Joint("0", {}, {}, {}, {});
    Joint* tip = deep;
    for (int i = 0; i < 200000; ++i) {
        Joint* next = new Joint("n", {}, {}, {}, {});
        tip->AddChild(next);
        tip = next;
    }
    delete deep;
}

// The cycle argument reaches every lookup of the drawing, and one drawing
// leaves nothing behind for the next.
TEST(SkeletonTest, DrawWrapsOrClampsByItsCycleArgument) {
    // A root that moves along X from 0 to 10 in 1 s, drawn at 1.25 s.
    const double x[2] = {0, 10};
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
    channels.emplace_back(new DegreeOfFreedom("r.Xposition", ChannelKind::Position, 1, 2, x));
    const Skeleton s("s", new Joint("r", {}, {}, {0, -1, -1}, {}),
                     new Motion("s", 1, std::move(channels)), 0, 0, 0);
    const struct {
        bool cycle;
        double x;
    } cases[] = {{true, 2.5}, {false, 10}, {true, 2.5}};
    for (const auto& c : cases) {
        RecordingRenderer r;
        s.Draw(1.25, c.cycle, r);
        ASSERT_EQ(r.joints.size(), 1u);
        EXPECT_NEAR(r.joints[0].x, c.x, 1e-9) << "cycle=" << c.cycle;
    }
}

}  // namespace
