// CSV output of the batch commands: numbers written as printf's "%.17Lg" writes them, through a
// large buffer, so that hundreds of thousands of rows cost little more than their analysis.
#pragma once

#include <cstdio>
#include <string_view>

namespace lcnet {

constexpr int CsvNumberMaxLength = 32;

// Writes x with 17 significant digits exactly as "%.17Lg" in the C locale ("inf" where
// infinite) into out, which holds at least CsvNumberMaxLength characters; returns the end.
char* FormatCsvNumber(long double x, char* out);

class CsvWriter {
 public:
  explicit CsvWriter(std::FILE* out) : out_(out) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;
  ~CsvWriter() { Flush(); }

  void Field(long double x);
  void Line(std::string_view text);  // a whole line, such as the header
  void EndRow();
  // Writes out what is buffered; false when any write so far has failed.
  bool Flush();

 private:
  static constexpr int Capacity = 1 << 16;
  void Reserve(int length);

  std::FILE* out_;
  char buffer_[Capacity];
  int used_ = 0;
  bool rowStarted_ = false;
  bool failed_ = false;
};

}  // namespace lcnet
