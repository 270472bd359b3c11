#include "player/FootPrintDetector.h"

#include "platform/device/DeviceService.h"

namespace icetag {

bool FootPrintDetector::memoryAllowsPrint() {
    const int memoryMb = engine().service<DeviceService>().SystemMemorySize();
    if (memoryMb < kNoPrintsBelowMb) return false;
    if (memoryMb >= kEveryPrintFromMb) return true;
    // Mid-range devices print about every second step.
    return engine().random().Range(0, 2) == 1;
}

void FootPrintDetector::EnterMud(const Prefab& print) { foot_print = print; }

void FootPrintDetector::FootStep() {
    if (!memoryAllowsPrint() || !foot_print) return;
    GameObject& print = engine().Instantiate(foot_print, transform().position(), Quat::identity());
    Transform& t = print.transform();
    t.setRotation(Quat::lookRotation(transform().forward()));
    // The print lies flat on the ground whatever the foot's pitch.
    const Vec3 angles = t.eulerAngles();
    t.setEulerAngles({0, angles.y, angles.z});
    const Vec3 s = t.localScale();
    t.setLocalScale({kPrintWidth, s.y, kPrintWidth});
    engine().Destroy(print, kPrintSeconds);
}

}  // namespace icetag
