#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/component_list.hpp"

namespace rf::test {
namespace {

// Distinct addresses to stand for components; the list never touches them.
Component* at(int i) { return reinterpret_cast<Component*>(static_cast<std::uintptr_t>(16 * (i + 1))); }

std::vector<Component*> contents(const ComponentList& list) {
    std::vector<Component*> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i));
    return out;
}

// Small batches go in one by one, large ones in one merge: both keep execution order, then
// creation order, and removal by key works on a list with holes.
TEST(ComponentList, KeepsFrameOrderThroughMergesRemovalsAndHoles) {
    for (const int batch : {3, 40}) {
        SCOPED_TRACE(batch);
        ComponentList list;
        list.merge({{{0, 1}, at(1)}, {{5, 2}, at(2)}});
        std::vector<ComponentList::Slot> added;
        for (int i = 0; i < batch; ++i)
            added.push_back({{i % 2 == 0 ? -1 : 5, 10u + static_cast<unsigned>(i)}, at(10 + i)});
        std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        list.merge(added);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(2 + batch));
        EXPECT_EQ(list.at(0), at(10));                                             // order −1 first
        EXPECT_EQ(list.at(static_cast<std::size_t>((batch + 1) / 2)), at(1));      // then order 0
        EXPECT_EQ(list.at(static_cast<std::size_t>((batch + 1) / 2 + 1)), at(2));  // order 5 by creation

        list.remove({0, 1});
        list.remove({5, 999});  // not there: nothing happens
        EXPECT_EQ(list.size(), static_cast<std::size_t>(2 + batch));
        EXPECT_EQ(list.at(static_cast<std::size_t>((batch + 1) / 2)), nullptr);
        const std::size_t inserted = list.insert({{0, 500}, at(500)});  // finds its place past the hole
        EXPECT_EQ(list.at(inserted - 1), nullptr);
        list.compact();
        EXPECT_EQ(list.size(), static_cast<std::size_t>(2 + batch));
        const auto items = contents(list);
        EXPECT_EQ(std::count(items.begin(), items.end(), nullptr), 0);
        list.remove({5, 2});
        list.compact();
        EXPECT_EQ(list.size(), static_cast<std::size_t>(1 + batch));
    }
}

}  // namespace
}  // namespace rf::test
