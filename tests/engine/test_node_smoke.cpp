/*
 * Checks that a slash-separated path finds nested children, or gives null.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"

TEST(NodeSmoke, FindWalksChildNames) {
    engine::Node root("Root");
    root.CreateChild("A")->CreateChild("B");
    EXPECT_NE(root.Find("A/B"), nullptr);
    EXPECT_EQ(root.Find("A/C"), nullptr);
}
