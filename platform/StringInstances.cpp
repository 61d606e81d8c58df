// The members of std::string, compiled into the program. The C++ library declares them extern
// and keeps its own copies, compiled with exception handling: the first one a program uses links
// every member with its unwind tables, and the exception machinery they call (some 60 KB). Here
// they are built like the rest of the program, and the linker keeps only the members it calls.
#include <string>

template class std::basic_string<char>;
template std::string std::operator+(const char*, const std::string&);
template std::string std::operator+(char, const std::string&);
