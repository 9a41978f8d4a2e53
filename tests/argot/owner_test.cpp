// The engine's own owners (text/owner.hpp) and the heap of InlineVector:
// each value freed once, by its last owner, whatever the copies, moves and
// self-assignments before.
#include "argot/text/owner.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include "argot/parse/inline_vector.hpp"

namespace owner_test {

// Counts how many of it are alive.
struct Tracked {
    explicit Tracked(int value_of, int& alive_count) : value(value_of), alive(&alive_count) { ++*alive; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { --*alive; }
    int value;
    int* alive;
};
struct Derived final : Tracked {
    using Tracked::Tracked;
};

TEST(Owned, FreesItsValueOnceWhateverMovesItMadeBefore) {
    int alive = 0;
    {
        argot::Owned<const Tracked> owned = argot::Owned<const Tracked>::make<Derived>(7, alive);
        EXPECT_EQ(alive, 1);
        argot::Owned<const Tracked>& same = owned;
        owned = std::move(same);  // to itself: kept
        ASSERT_TRUE(owned);
        EXPECT_EQ(owned->value, 7);

        argot::Owned<const Tracked> moved(std::move(owned));
        EXPECT_EQ(owned, nullptr);  // NOLINT: moved from, as documented
        EXPECT_EQ(moved->value, 7);
        moved = argot::Owned<const Tracked>::make(8, alive);  // the first freed
        EXPECT_EQ(alive, 1);
        EXPECT_EQ((*moved).value, 8);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Shared, TheLastOwnerFreesTheValue) {
    int alive = 0;
    {
        auto first = argot::Shared<const Tracked>::make(3, alive);
        argot::Shared<const Tracked> copy = first;
        EXPECT_TRUE(copy == first);
        argot::Shared<const Tracked>& same = copy;
        copy = same;             // to itself, copied
        copy = std::move(same);  // and moved
        ASSERT_TRUE(copy == first);
        argot::Shared<const Tracked> moved = std::move(first);
        EXPECT_EQ(first, nullptr);  // NOLINT: moved from, as documented
        copy = argot::Shared<const Tracked>();
        EXPECT_EQ(alive, 1);  // `moved` holds it still
        EXPECT_EQ(moved->value, 3);
        copy = moved;
        moved = argot::Shared<const Tracked>::make(4, alive);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(copy->value, 3);
    }
    EXPECT_EQ(alive, 0);
}

// Copies of one error's page are made and dropped on several threads at once.
TEST(Shared, CopiesOnSeveralThreadsFreeTheValueOnce) {
    int alive = 0;
    {
        const auto shared = argot::Shared<const Tracked>::make(1, alive);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&shared] {
                for (int i = 0; i < 20000; ++i) {
                    argot::Shared<const Tracked> copy = shared;
                    argot::Shared<const Tracked> again = copy;
                    ASSERT_EQ(again->value, 1);
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

// Past its inline room the vector's values move to the heap, and a move
// takes that heap along.
TEST(InlineVector, MovesAndGrowsPastItsInlineRoom) {
    for (const std::size_t count : {std::size_t{2}, std::size_t{3}, std::size_t{40}}) {
        argot::InlineVector<std::size_t, 3> values;
        for (std::size_t i = 0; i < count; ++i) values.push_back(i);
        argot::InlineVector<std::size_t, 3>& same = values;
        values = std::move(same);
        argot::InlineVector<std::size_t, 3> moved(std::move(values));
        EXPECT_TRUE(values.empty());  // NOLINT: moved from, as documented
        argot::InlineVector<std::size_t, 3> assigned;
        for (std::size_t i = 0; i < 5; ++i) assigned.push_back(100);  // a heap of its own, freed
        assigned = std::move(moved);
        ASSERT_EQ(assigned.size(), count);
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(assigned[i], i);
        values.push_back(9);  // usable again
        EXPECT_EQ(values[0], 9U);
    }
}

}  // namespace owner_test
