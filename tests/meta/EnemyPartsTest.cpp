#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "meta/EnemyParts.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

// Entries start out hidden, so whatever shown() finds later was switched on by the component.
std::vector<Ref<GameObject>> hiddenEntries(Engine& engine, GameObject& parent, int n,
                                           bool renderers) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) {
        GameObject& o = engine.CreateObject("entry_" + std::to_string(i), &parent);
        if (renderers)
            o.addComponent<MeshRenderer>().setEnabled(false);
        else
            o.SetActive(false);
        out.emplace_back(&o);
    }
    return out;
}

// Gives indexes, not objects, so that the picks of different characters can be compared and
// pooled.
std::vector<int> shown(const std::vector<Ref<GameObject>>& list, bool renderers) {
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
        if (renderers ? list[i]->getComponent<MeshRenderer>()->enabled() : list[i]->activeSelf())
            out.push_back(static_cast<int>(i));
    return out;
}

// Many AI characters: each wears exactly one entry of every list, and between them every
// entry, the last ones too; a single-entry list always gives its only entry.
TEST(EnemyParts, AisWearEveryEntryOfTheirListsTheLastOneToo) {
    Engine engine(7);
    std::vector<EnemyParts*> characters;
    for (int k = 0; k < 60; ++k) {
        GameObject& root = engine.CreateObject("ai");
        auto& parts = root.addComponent<EnemyParts>();
        parts.skins = hiddenEntries(engine, root, 4, true);
        parts.gloves = hiddenEntries(engine, root, 3, false);
        parts.bodyParts = hiddenEntries(engine, root, 1, false);
        parts.hats = hiddenEntries(engine, root, 5, false);
        parts.eyes = hiddenEntries(engine, root, 2, false);
        characters.push_back(&parts);
    }
    testing::RunFrames(engine, 1);

    std::set<int> skins, gloves, hats, eyes;
    for (EnemyParts* c : characters) {
        const auto skin = shown(c->skins, true);
        ASSERT_EQ(skin.size(), 1u);
        skins.insert(skin[0]);
        const auto glove = shown(c->gloves, false);
        ASSERT_EQ(glove.size(), 1u);
        gloves.insert(glove[0]);
        const auto hat = shown(c->hats, false);
        ASSERT_EQ(hat.size(), 1u);
        hats.insert(hat[0]);
        EXPECT_EQ(shown(c->bodyParts, false), std::vector<int>{0});
        const auto eye = shown(c->eyes, false);
        ASSERT_EQ(eye.size(), 1u);
        eyes.insert(eye[0]);
    }
    EXPECT_EQ(skins, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(gloves, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(hats, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(eyes, (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace icetag
