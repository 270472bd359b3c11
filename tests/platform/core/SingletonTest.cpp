#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"

namespace icetag {
namespace {

class Director : public Component {
  public:
    void Awake() override { Singleton<Director>::TryRegister(*this); }
};

TEST(Singleton, FirstLiveComponentHoldsTheSlotUntilItsSceneGoes) {
    Engine engine;
    engine.registerScene(1, [](Engine& e) { e.CreateObject("director").addComponent<Director>(); });
    engine.BootScene(1);
    Director* first = Singleton<Director>::Get();
    ASSERT_NE(first, nullptr);

    // A second live one does not replace the first.
    auto& second = engine.CreateObject("another").addComponent<Director>();
    EXPECT_EQ(Singleton<Director>::Get(), first);
    EXPECT_NE(&second, first);

    // Reloading the scene destroys both; the new scene's director registers.
    engine.LoadScene(1);
    engine.runFrame(1.0 / 60);
    Director* reloaded = Singleton<Director>::Get();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded, engine.FindObjectOfType<Director>());
}

}  // namespace
}  // namespace icetag
