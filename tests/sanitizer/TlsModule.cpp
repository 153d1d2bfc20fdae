// A library with thread-local data, opened with dlopen like an image plug-in's
// codec: its block of TLS is made on first use, through __tls_get_addr.
thread_local long uses = 0;

extern "C" long Use_Module_Tls();

extern "C" long Use_Module_Tls()
{
    return ++uses;
}
