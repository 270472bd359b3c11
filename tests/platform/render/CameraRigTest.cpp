#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraTargetGroup.h"
#include "platform/render/VirtualCamera.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;

// The engine holds the new object and the reference only borrows it, so it must not be used after
// that object is destroyed.
GameObject& at(Engine& e, const char* name, Vec3 position) {
    GameObject& o = e.CreateObject(name);
    o.transform().setPosition(position);
    return o;
}

TEST(CameraTargetGroup, WeightedCentreAndExtentSkipGoneAndInactiveMembers) {
    Engine e;
    auto& group = e.CreateObject("group").addComponent<CameraTargetGroup>();
    GameObject& a = at(e, "a", {0, 0, 0});
    GameObject& b = at(e, "b", {10, 0, 0});
    GameObject& c = at(e, "c", {0, 0, 50});
    group.AddMember(a, 1, 0);
    group.AddMember(b, 3, 2);
    group.AddMember(c, 1, 0);
    group.AddMember(c, 0, 0);  // re-adding updates: weight 0 drops it from the framing

    // The weights 1 and 3 give (1 * 0 + 3 * 10) / 4 = 7.5. If c still counted with weight 1, x
    // would be 30 / 5 = 6.
    EXPECT_NEAR(group.centre().x, 7.5f, 1e-4f);
    // The extent is the largest distance plus radius over the framed members: 7.5 + 0 for a beats
    // 2.5 + 2 = 4.5 for b.
    EXPECT_NEAR(group.extent(), 7.5f, 1e-4f) << "a is 7.5 away; b is 2.5 + radius 2";

    // Only a is left to frame, so the centre falls back to its x of 0.
    b.SetActive(false);
    EXPECT_NEAR(group.centre().x, 0, 1e-4f);
    e.DestroyImmediate(a);
    EXPECT_FALSE(group.hasTargets());
    // Inactive b and weightless c stay on the list although neither is framed; only destruction
    // removes a member.
    EXPECT_EQ(group.members().size(), 2u) << "the destroyed member is dropped";
}

TEST(VirtualCamera, BacksOffToFrameAWiderGroup) {
    Engine e;
    auto& group = e.CreateObject("group").addComponent<CameraTargetGroup>();
    GameObject& a = at(e, "a", {-1, 0, 0});
    GameObject& b = at(e, "b", {1, 0, 0});
    group.AddMember(a, 1, 0.5f);
    group.AddMember(b, 1, 0.5f);
    auto& vcam = e.CreateObject("vcam").addComponent<VirtualCamera>();
    vcam.targetGroup = &group;
    // This offset is sqrt(3 * 3 + 4 * 4) = 5 long, which is the distance expected while the group
    // is small.
    vcam.followOffset = {0, 3, -4};

    const CameraPose close = vcam.pose();
    EXPECT_NEAR(distance(close.position, group.centre()), 5, 1e-3f) << "the offset's own length";
    // The centre moves to x = 19.5 and the extent grows to 20.5 + 0.5 = 21. From 5 away that would
    // need a half angle of about 77 degrees, so the camera has to back off.
    b.transform().setPosition({40, 0, 0});
    const CameraPose wide = vcam.pose();
    const float d = distance(wide.position, group.centre());
    EXPECT_GT(d, 5);
    // The group must fit the view: its extent subtends no more than the half field of view.
    EXPECT_LE(std::atan(group.extent() / d) * 360 / 3.14159265f, vcam.fieldOfView + 1e-3f);
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(dot(wide.rotation * Vec3::forward(), (group.centre() - wide.position).normalized()),
                1, 1e-4f)
        << "looks at the centre";
}

// A main and a slow-motion setup, each with a real camera and a virtual one. Both slow-motion
// objects start inactive, so a test switches on just the half it is about.
class CameraSwitching : public ::testing::Test {
  protected:
    CameraSwitching() {
        mainCam = &e.CreateObject("main_cam").addComponent<Camera>();
        slomoObject = &e.CreateObject("slomo_cam");
        slomoCam = &slomoObject->addComponent<Camera>();
        slomoCam->depth = 1;
        slomoObject->SetActive(false);
        player = &at(e, "player", {5, 0, 5});
        mainVcam = &e.CreateObject("main_virtual_cam").addComponent<VirtualCamera>();
        mainVcam->follow = player;
        mainVcam->lookAt = player;
        // It gets no follow or lookAt target, so its pose is its own transform, and the blend test
        // can compare against that position.
        slomoVcamObject = &at(e, "slomo_virtual_cam", {0, 2, -3});
        auto& slomo = slomoVcamObject->addComponent<VirtualCamera>();
        // The main virtual camera keeps its default priority, and the takeover test relies on 20
        // being higher.
        slomo.priority = 20;
        slomoVcamObject->SetActive(false);
    }
    Engine e;
    // These pointers borrow from e and hold only as long as the objects they point to.
    Camera* mainCam;
    GameObject* slomoObject;
    Camera* slomoCam;
    GameObject* player;
    VirtualCamera* mainVcam;
    GameObject* slomoVcamObject;
};

TEST_F(CameraSwitching, FlagsDecideWhichCameraDrawsAndWhereItLooks) {
    // The camera takes the virtual camera's pose during a frame, so one has to run before its
    // position is read.
    e.runFrame(kFrame);
    EXPECT_EQ(Camera::current(e), mainCam);
    EXPECT_EQ(mainCam->transform().position(),
              player->transform().position() + mainVcam->followOffset)
        << "cut straight to the first virtual camera";

    slomoObject->SetActive(true);
    // The choice is made at the time of the call, so no frame is needed between a flag change and
    // the next query.
    EXPECT_EQ(Camera::current(e), slomoCam) << "higher depth wins while active";
    // Disabling the component rules a camera out just as deactivating its object does.
    slomoCam->setEnabled(false);
    EXPECT_EQ(Camera::current(e), mainCam);
    mainCam->setEnabled(false);
    EXPECT_EQ(Camera::current(e), nullptr);
}

TEST_F(CameraSwitching, AHigherPriorityVirtualCameraTakesOverWithABlend) {
    e.runFrame(kFrame);
    const Vec3 start = mainCam->transform().position();
    slomoVcamObject->SetActive(true);
    e.runFrame(kFrame);
    EXPECT_TRUE(mainCam->blending());
    // One frame into the blend the camera must have left its start without having reached the
    // target; a cut would fail one of the two checks below.
    const Vec3 midway = mainCam->transform().position();
    EXPECT_NE(midway, start);
    EXPECT_NE(midway, slomoVcamObject->transform().position());
    RunFrames(e, 60);
    EXPECT_FALSE(mainCam->blending());
    EXPECT_LT(distance(mainCam->transform().position(), slomoVcamObject->transform().position()),
              1e-4f);
    // The blend runs on unscaled time: slow motion does not stretch it.
    slomoVcamObject->SetActive(false);
    e.time().setTimeScale(0.05f);
    // At a scale of 0.05 these 60 frames are worth only 3 frames of scaled time.
    RunFrames(e, 60);
    EXPECT_FALSE(mainCam->blending());
}

// A virtual camera far away (the falling players' rig, hundreds of metres off the arena) is
// cut to: a blend would show nothing but sky on the way.
TEST_F(CameraSwitching, AFarAwayVirtualCameraIsCutTo) {
    e.runFrame(kFrame);
    slomoVcamObject->transform().setPosition(mainCam->transform().position() + Vec3{-400, 60, 0});
    slomoVcamObject->SetActive(true);
    e.runFrame(kFrame);
    EXPECT_FALSE(mainCam->blending());
    EXPECT_LT(distance(mainCam->transform().position(), slomoVcamObject->transform().position()),
              1e-4f);
}

TEST(Camera, ScreenRayAndProjectionAgree) {
    Engine e;
    GameObject& o = at(e, "cam", {0, 4, -6});
    auto& cam = o.addComponent<Camera>();
    o.transform().LookAt({0, 0, 0});
    const Vec3 world{2, 1, 3};
    for (const float reserve : {0.0f, 50.0f})
        for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{720, 1280}}) {
            e.screenInsets().topDp = reserve;
            const Vec3 p = cam.WorldToScreenPoint(world, screen);
            const Ray ray = cam.ScreenPointToRay({p.x, p.y}, screen);
            const Vec3 toWorld = (world - ray.origin).normalized();
            EXPECT_NEAR(dot(ray.direction, toWorld), 1, 1e-4f) << screen.x << "x" << screen.y;
            EXPECT_GT(p.y, cam.WorldToScreenPoint({2, 0, 3}, screen).y)
                << "bottom-left origin: higher is larger y";
        }
}

}  // namespace
}  // namespace icetag
