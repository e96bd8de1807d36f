// '%' in batch files: Quarvel's command interpreter reads it as COMMAND.COM
// and DOSBox's shell do, and the batch files the program writes show and pass
// a '%' the same way in both shells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "percent_cases.h"
#include "platform/shell/command_interpreter.h"
#include "support/harness.h"

namespace {

using percent_test::AllCases;
using percent_test::EchoCase;
using percent_test::TrimmedRight;

TEST(DosShells, QuarvelsInterpreterReadsPercentSignsAsCommandComDoes) {
  const std::vector<EchoCase> cases = AllCases();
  test::ResetAll();
  test::TempDir dir;
  std::string batch = "@echo off\r\n";
  for (const EchoCase& c : cases) batch += c.line + "\r\n";
  dir.Write("T.BAT", batch);
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("call T.BAT one two");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(TrimmedRight(test::Row(static_cast<int>(i) + 1)), cases[i].shown);
  }
}

}  // namespace
