#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace icetag {

// One broken limit of the content: the file it is in, the table (a path into the file, such as
// "levels" or "obstacles.jumpPads[1]") and the limit it breaks.
struct ContentProblem {
    std::string file;
    std::string table;
    std::string limit;

    std::string describe() const;
};

// Content the game cannot run on. Thrown while the content is read or a scene is built; the
// message lists every problem found, one a line.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(std::vector<ContentProblem> problems);
    ContentError(std::string file, std::string table, std::string limit);

    const std::vector<ContentProblem>& problems() const { return problems_; }

  private:
    std::vector<ContentProblem> problems_;
};

}  // namespace icetag
