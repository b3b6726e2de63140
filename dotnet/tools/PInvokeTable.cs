// Prints an assembly's name, version and public key, and its platform-invoke table, for
// tools/check_pinvoke.py. The assembly is read with the runtime's reflection and never run, so an
// assembly built for 32-bit Windows is read here as well. One tab-separated line each:
//   assembly <name> <version> <bytes of the public key>
//   import <type.method> <library> <entry point> <calling convention> <parameter types, comma-separated>
using System;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;

static class PInvokeTable
{
    const BindingFlags Declared = BindingFlags.DeclaredOnly | BindingFlags.Static | BindingFlags.Instance |
                                  BindingFlags.Public | BindingFlags.NonPublic;

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: pinvoke_table.exe <assembly>");
            return 2;
        }
        Assembly assembly = Assembly.LoadFile(Path.GetFullPath(args[0]));
        AssemblyName name = assembly.GetName();
        byte[] key = name.GetPublicKey();
        Console.WriteLine(String.Join("\t", "assembly", name.Name, name.Version.ToString(),
                                      (key == null ? 0 : key.Length).ToString()));
        foreach (Type type in assembly.GetTypes())
        {
            foreach (MethodInfo method in type.GetMethods(Declared))
            {
                if ((method.Attributes & MethodAttributes.PinvokeImpl) == 0)
                    continue;
                DllImportAttribute import = (DllImportAttribute)Attribute.GetCustomAttribute(method, typeof(DllImportAttribute));
                string[] parameters = Array.ConvertAll(method.GetParameters(), p => p.ParameterType.FullName);
                Console.WriteLine(String.Join("\t", "import", type.FullName + "." + method.Name, import.Value,
                                              import.EntryPoint ?? method.Name, import.CallingConvention.ToString(),
                                              String.Join(",", parameters)));
            }
        }
        return 0;
    }
}
