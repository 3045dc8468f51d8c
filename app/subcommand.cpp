#include "app/subcommand.h"

#include <algorithm>
#include <iterator>

#include "app/analysis_commands.h"
#include "app/batch_commands.h"
#include "app/settings_commands.h"
#include "app/study_command.h"

namespace ovcurve {
namespace {

constexpr struct {
  std::string_view name;
  std::unique_ptr<Subcommand> (*make)();
} kSubcommands[] = {
    {"render", MakeRenderCommand}, {"print", MakePrintCommand}, {"trip", MakeTripCommand},
    {"points", MakePointsCommand}, {"test", MakeTestCommand},   {"compare", MakeCompareCommand},
    {"show", MakeShowCommand},     {"set", MakeSetCommand},     {"study", MakeStudyCommand},
};

}  // namespace

bool IsSubcommand(std::string_view word) {
  return std::any_of(std::begin(kSubcommands), std::end(kSubcommands),
                     [word](const auto& subcommand) { return subcommand.name == word; });
}

std::unique_ptr<Subcommand> MakeSubcommand(std::string_view name) {
  for (const auto& subcommand : kSubcommands)
    if (subcommand.name == name) return subcommand.make();
  return nullptr;
}

std::vector<std::unique_ptr<Subcommand>> AllSubcommands() {
  std::vector<std::unique_ptr<Subcommand>> all;
  for (const auto& subcommand : kSubcommands) all.push_back(subcommand.make());
  return all;
}

}  // namespace ovcurve
