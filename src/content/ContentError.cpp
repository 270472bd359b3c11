#include "content/ContentError.h"

namespace icetag {
namespace {

std::string joinProblems(const std::vector<ContentProblem>& problems) {
    std::string text = problems.size() == 1 ? "broken content: " : "broken content:\n  ";
    for (size_t i = 0; i < problems.size(); ++i) {
        if (i > 0) text += "\n  ";
        text += problems[i].describe();
    }
    return text;
}

}  // namespace

std::string ContentProblem::describe() const { return file + ", table " + table + ": " + limit; }

ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

ContentError::ContentError(std::string file, std::string table, std::string limit)
    : ContentError(std::vector<ContentProblem>{
          ContentProblem{std::move(file), std::move(table), std::move(limit)}}) {}

}  // namespace icetag
