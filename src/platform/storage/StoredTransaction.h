#pragma once

namespace icetag {

class StoredSettings;

// Writes made while one of these lives reach the file together, in one commit, when the
// outermost one ends: a process killed at any moment leaves all of them stored or none.
// Reads see each write at once, as outside.
class StoredTransaction {
  public:
    explicit StoredTransaction(StoredSettings& settings);
    ~StoredTransaction();
    StoredTransaction(const StoredTransaction&) = delete;
    StoredTransaction& operator=(const StoredTransaction&) = delete;

  private:
    StoredSettings& settings_;
};

}  // namespace icetag
