// What ends the program when the C++ library gives up (an allocation that cannot be served,
// say). The library's default handler writes the name of the exception to the standard error
// stream, which a program without a console does not have, and brings a demangler of some
// 50 KB into the image for that; this program ends at once, as the library does when it is
// built without that handler. Linked into Setup.exe only.
#include <cstdlib>
#include <exception>

namespace __cxxabiv1
{
// The handler std::terminate calls unless the program installs another one.
std::terminate_handler __terminate_handler = std::abort;
} // namespace __cxxabiv1

namespace __gnu_cxx
{
// What std::set_terminate(nullptr) reinstates.
void __verbose_terminate_handler()
{
    std::abort();
}
} // namespace __gnu_cxx
