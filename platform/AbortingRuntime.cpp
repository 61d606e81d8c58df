// What the C++ library does when it cannot go on (an allocation that cannot be served, an index
// out of range, an empty std::function called): this program catches nothing, so each of these
// ends it at once, as an exception nobody catches would. The library's own versions build an
// exception object and throw it, which links its whole unwinding machinery (some 100 KB with
// the string, exception and thread code it drags along); these replace them in the Windows
// programs. operator new and delete are replaced for the same reason: the library's operator
// new throws std::bad_alloc.
#include <cstdlib>
#include <new>

namespace std
{
// The library's throw helpers (bits/functexcept.h), each one ending the program.
void __throw_bad_exception()
{
    std::abort();
}
void __throw_bad_alloc()
{
    std::abort();
}
void __throw_bad_array_new_length()
{
    std::abort();
}
void __throw_bad_cast()
{
    std::abort();
}
void __throw_bad_typeid()
{
    std::abort();
}
void __throw_logic_error(const char*)
{
    std::abort();
}
void __throw_domain_error(const char*)
{
    std::abort();
}
void __throw_invalid_argument(const char*)
{
    std::abort();
}
void __throw_length_error(const char*)
{
    std::abort();
}
void __throw_out_of_range(const char*)
{
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...)
{
    std::abort();
}
void __throw_runtime_error(const char*)
{
    std::abort();
}
void __throw_range_error(const char*)
{
    std::abort();
}
void __throw_overflow_error(const char*)
{
    std::abort();
}
void __throw_underflow_error(const char*)
{
    std::abort();
}
void __throw_bad_function_call()
{
    std::abort();
}
} // namespace std

namespace
{
// Memory from the C runtime's heap; when there is none the program ends, as it would on the
// std::bad_alloc nobody catches.
void* AllocateOrEnd(std::size_t nSize)
{
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        std::abort();
    return p;
}
} // namespace

void* operator new(std::size_t nSize)
{
    return AllocateOrEnd(nSize);
}
void* operator new[](std::size_t nSize)
{
    return AllocateOrEnd(nSize);
}
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return std::malloc(nSize != 0 ? nSize : 1);
}
void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return std::malloc(nSize != 0 ? nSize : 1);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
