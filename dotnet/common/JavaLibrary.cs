// The native libraries find the JVM's invocation functions among the libraries that the process
// already holds; they name no JVM library themselves. On Windows the assemblies' import tables
// bring the runtime in; here a mono process holds no JVM, so the first binding object loads it,
// with its symbols visible to the libraries loaded before and after.
//
// Signals: mono installs its handlers (null references, arithmetic faults, GC suspension) when it
// starts, long before this runs. HotSpot, created later by the first native wrapper, installs its
// own over them and passes each signal that is not its own on to the handler that it replaced, so
// both runtimes keep working without the JVM's signal-chaining library. A host that installs
// signal handlers after the JVM has started needs that library preloaded (libjsig.so).
using System;
using System.IO;
using System.Runtime.InteropServices;

namespace BVXCommon
{
    internal static class JavaLibrary
    {
        private const int RTLD_NOW = 0x2;
        private const int RTLD_GLOBAL = 0x100;
        private static readonly object gate = new object();
        private static volatile bool done;

        [DllImport("libdl.so.2")] private static extern IntPtr dlopen(string file, int mode);
        [DllImport("libdl.so.2")] private static extern IntPtr dlsym(IntPtr handle, string symbol);
        [DllImport("libdl.so.2")] private static extern IntPtr dlerror();

        // Loads $JAVA_HOME's JVM library once per process, unless the process already holds one.
        // Without it the bridge runtime reports the missing JVM itself, and wrappers answer their
        // defaults.
        internal static void Load()
        {
            if (done)
                return;
            lock (gate)
            {
                if (done)
                    return;
                done = true;
                if (Environment.OSVersion.Platform != PlatformID.Unix)
                    return;
                if (dlsym(IntPtr.Zero, "JNI_CreateJavaVM") != IntPtr.Zero)
                    return;
                string home = Environment.GetEnvironmentVariable("JAVA_HOME");
                if (String.IsNullOrEmpty(home))
                    return;
                string library = Path.Combine(Path.Combine(Path.Combine(home, "lib"), "server"), "libjvm.so");
                if (dlopen(library, RTLD_NOW | RTLD_GLOBAL) == IntPtr.Zero)
                {
                    IntPtr reason = dlerror();
                    Console.Error.WriteLine("Cannot load the JVM library " + library + ": " +
                                            (reason == IntPtr.Zero ? "unknown error" : Marshal.PtrToStringAnsi(reason)));
                }
            }
        }
    }
}
