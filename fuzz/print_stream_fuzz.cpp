// The print stream the PDF printer reads on its standard input, read and
// cut into pages.
#include <string_view>

#include "report/print_stream.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  auto stream =
      print_stream::read_stream(std::string_view(reinterpret_cast<const char*>(data), size), problem);
  if (stream) print_stream::paginate(*stream);
  return 0;
}
