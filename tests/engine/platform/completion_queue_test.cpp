// Delivery of completions on the main loop: never inside the call, in order, once.
#include <gtest/gtest.h>

#include "engine/platform/completion_queue.h"

TEST(CompletionQueue, DeliversOnLaterPumpsInOrderAndOnce) {
  sky::CompletionQueue q;
  std::string got;
  q.post([&] { got += "b"; }, 2);
  q.post([&] { got += "a"; }, 0);  // 0 still means the next pump, never now
  q.post([&] { got += "x"; }, sky::CompletionQueue::kNever);
  q.post([&] {
    got += "c";
    q.post([&] { got += "d"; });  // posted while pumping: the next pump
  });
  EXPECT_EQ(got, "");
  q.pump();
  EXPECT_EQ(got, "ac");
  q.pump();
  EXPECT_EQ(got, "acbd");
  q.pump();
  EXPECT_EQ(got, "acbd");
  EXPECT_EQ(q.pending(), 0u);
}
