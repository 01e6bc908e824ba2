// The search's module state before anything has searched; a program of its own, so that
// no other test has touched the state yet.
#include <gtest/gtest.h>

#include "DirectoryEnumerator.h"
#include "LoggingClient.h"
#include "QelFinddirs.h"

TEST(SearchInitialState, HoldsItsStartValuesBeforeTheFirstSearch) {
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(DeferredDirList.empty());
  EXPECT_TRUE(DeferredReady);
  EXPECT_FALSE(OnFindStart);
  EXPECT_FALSE(OnFindDone);
  EXPECT_FALSE(OnDirFound);
  EXPECT_FALSE(FindAbort);
  EXPECT_EQ(SearchEnumerator, &platform::SystemDirectoryEnumerator());
  EXPECT_TRUE(platform::CodeSite.Enabled);
}
