// CSV output of the batch commands: numbers written as printf's "%.17Lg" writes them (digits
// found in integer arithmetic, no library call), through a large buffer, so that hundreds of
// thousands of rows cost little more than their analysis.
#pragma once

#include <cstdio>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lcnet {

constexpr int CsvNumberMaxLength = 40;  // the longest number, 25, and room for whole-word copies

// Writes x with 17 significant digits exactly as "%.17Lg" in the C locale ("inf" where
// infinite, "nan" where no number) into out, which holds at least CsvNumberMaxLength
// characters; returns the end. By reference, so that a number lying in memory is read as
// integers rather than stored again by the x87 unit and read back from that store, which
// waits for the store to land.
char* FormatCsvNumber(const long double& x, char* out);
// The same as a string.
std::string CsvNumberText(long double x);

// Rows of numbers in memory, the fields of a row separated by one character: what a writer
// buffers, and what each thread of a parallel sweep fills for its share of the rows.
class RowText {
 public:
  explicit RowText(char separator = ',') : separator_(separator) {}

  void Field(const long double& x);
  void EndRow();
  void Append(std::string_view text);  // text as it is, such as a whole line
  std::string_view Text() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  void Clear() { size_ = 0; }  // a row begun stays begun

 private:
  void Reserve(std::size_t length);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  char separator_;
  bool rowStarted_ = false;
};

class CsvWriter {
 public:
  explicit CsvWriter(std::FILE* out, char separator = ',') : out_(out), buffer_(separator) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;
  ~CsvWriter() { Flush(); }

  void Field(const long double& x);
  void Line(std::string_view text);  // a whole line, such as the header
  void EndRow();
  // Rows made elsewhere, written after everything before them.
  void Write(std::string_view rows);
  // Writes out what is buffered; false when any write so far has failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t Capacity = 1 << 16;
  void WriteOut(std::string_view bytes);

  std::FILE* out_;
  RowText buffer_;
  bool failed_ = false;
};

}  // namespace lcnet
