// The unit tests' main. A unit test runs the program's code in this process
// only: a test that starts a process (a program, tmux, an engine, DOSBox)
// is an end-to-end test, kept in a file named *_e2e_test.cpp, and fails here
// so that it cannot slow `make check` down unnoticed.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// Grows with every child process that was waited for: each one takes page
// faults at least, and they are added to this process's children's usage.
long ChildrenUsage() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_minflt + usage.ru_majflt + usage.ru_nvcsw + usage.ru_nivcsw +
         usage.ru_utime.tv_sec + usage.ru_utime.tv_usec + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec;
}

// Children still running or not waited for.
bool HasChildren() {
  const std::string self = std::to_string(getpid());
  std::ifstream children("/proc/" + self + "/task/" + self + "/children");
  std::string first;
  return static_cast<bool>(children >> first);
}

class NoChildProcesses : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { before_ = ChildrenUsage(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (ChildrenUsage() != before_ || HasChildren()) {
      ADD_FAILURE() << "This unit test started a process: it belongs in a *_e2e_test.cpp file.";
    }
  }
  long before_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listeners hear of a test's end in the reverse order of their appending:
  // this one before the printer, so the test is shown as failed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoChildProcesses);
  return RUN_ALL_TESTS();
}
