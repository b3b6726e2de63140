// What the test assemblies share: the bridge runtime's flat functions for making native values by
// hand, and reflection over an assembly's binding classes.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;

namespace BvxDotnetTests
{
    // The native libraries by the names that a program of this platform loads them by.
    internal static class Libraries
    {
#if WIN32
        internal const string Common = "common32", Kalvador = "Kalvador32", Varq = "Varq32";
#else
        internal const string Common = "common", Kalvador = "Kalvador", Varq = "Varq";
#endif
    }

    // The runtime's flat functions of its strings and value arrays (cdecl in every build).
    internal static class Runtime
    {
        private const CallingConvention Cdecl = CallingConvention.Cdecl;

        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr JString_Create();
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void JString_Destroy(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void JString_setASCII(IntPtr p, byte[] text);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr JString_getASCII(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int JString_getLength(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr JStringArray_Create_1(IntPtr[] strings, int count);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr DoubleArray_Create();
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr DoubleArray_Create_1(double[] values, int count);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void DoubleArray_Destroy(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int DoubleArray_getLength(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern double DoubleArray_getElementAt(IntPtr p, int index);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr IntArray_Create();
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr IntArray_Create_1(int[] values, int count);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void IntArray_Destroy(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int IntArray_getLength(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int IntArray_getElementAt(IntPtr p, int index);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr ShortArray_Create();
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr ShortArray_Create_1(short[] values, int count);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void ShortArray_Destroy(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int ShortArray_getLength(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern short ShortArray_getElementAt(IntPtr p, int index);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr CharArray_Create();
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr CharArray_Create_1(sbyte[] values, int count);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern void CharArray_Destroy(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern int CharArray_getLength(IntPtr p);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern sbyte CharArray_getElementAt(IntPtr p, int index);
        [DllImport(Libraries.Common, CallingConvention = Cdecl)] internal static extern IntPtr FloatArray_Create_1(float[] values, int count);

        // A native string holding exactly these bytes.
        internal static IntPtr NativeString(params byte[] text)
        {
            IntPtr s = JString_Create();
            byte[] terminated = new byte[text.Length + 1];
            Array.Copy(text, terminated, text.Length);
            JString_setASCII(s, terminated);
            return s;
        }

        internal static byte[] Bytes(IntPtr jstring)
        {
            byte[] bytes = new byte[JString_getLength(jstring)];
            if (bytes.Length > 0)
                Marshal.Copy(JString_getASCII(jstring), bytes, 0, bytes.Length);
            return bytes;
        }
    }

    internal static class Samples
    {
        // What a one-byte or NUL-terminated form of text would lose: accents, characters of three
        // bytes, one outside the Basic Multilingual Plane, an embedded NUL.
        internal static readonly string[] Texts = { "", "plain", "Grüße aus Köln", "µm → nm ✓", "clef 𝄞 sign", "a\u0000b" };
    }

    internal static class BindingClasses
    {
        // The public binding classes of one family ("NET" or "CCo") of an assembly, by name.
        internal static Dictionary<string, Type> Family(Assembly assembly, string prefix)
        {
            return assembly.GetExportedTypes()
                .Where(t => t.IsClass && t.Name.StartsWith(prefix) && !t.Name.EndsWith("Utilities"))
                .ToDictionary(t => t.Name.Substring(prefix.Length));
        }

        // The native object that a binding object owns.
        internal static IntPtr Pointer(object binding)
        {
            return (IntPtr)binding.GetType().GetMethod("getPointerToUnmanagedObject").Invoke(binding, null);
        }

        // A member's signature with the family prefix taken out of its type names.
        internal static string Shape(MethodBase m, string prefix)
        {
            string result = m is MethodInfo ? Strip(((MethodInfo)m).ReturnType, prefix) + " " : "";
            string parameters = String.Join(", ", m.GetParameters().Select(p => Strip(p.ParameterType, prefix) + " " + p.Name));
            return result + (m.IsConstructor ? ".ctor" : m.Name) + "(" + parameters + ")";
        }

        private static string Strip(Type t, string prefix)
        {
            string name = t.IsArray ? t.GetElementType().Name + "[]" : t.Name;
            return name.StartsWith(prefix) ? "*" + name.Substring(prefix.Length) : name;
        }

        // Every type that a public member of the class mentions.
        internal static IEnumerable<Type> MentionedTypes(Type t)
        {
            const BindingFlags all = BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static | BindingFlags.DeclaredOnly;
            foreach (MethodInfo m in t.GetMethods(all))
            {
                yield return Element(m.ReturnType);
                foreach (ParameterInfo p in m.GetParameters())
                    yield return Element(p.ParameterType);
            }
            foreach (ConstructorInfo c in t.GetConstructors())
                foreach (ParameterInfo p in c.GetParameters())
                    yield return Element(p.ParameterType);
        }

        private static Type Element(Type t)
        {
            return t.IsArray ? t.GetElementType() : t;
        }
    }
}

namespace BvxDotnetTests
{
    using NUnit.Framework;
    using System.Runtime.InteropServices;

    // What holds for the binding classes of each assembly as a whole: twins, closed families, the
    // class frame, the assembly's identity, and native entry points that all resolve.
    public abstract class AssemblyShape
    {
        protected abstract Assembly Binding { get; }
        protected abstract int Pairs { get; }
        protected abstract string Title { get; }
        protected abstract string Description { get; }

        [Test]
        public void EveryClassHasATwinWithTheSameMembersInTheSameOrder()
        {
            var net = BindingClasses.Family(Binding, "NET");
            var cco = BindingClasses.Family(Binding, "CCo");
            Assert.AreEqual(Pairs, net.Count);
            CollectionAssert.AreEquivalent(net.Keys, cco.Keys);
            const BindingFlags members = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                         BindingFlags.Static | BindingFlags.DeclaredOnly;
            foreach (string name in net.Keys)
            {
                var a = net[name].GetMembers(members).OfType<MethodBase>().Select(m => BindingClasses.Shape(m, "NET"));
                var b = cco[name].GetMembers(members).OfType<MethodBase>().Select(m => BindingClasses.Shape(m, "CCo"));
                CollectionAssert.AreEqual(a.ToList(), b.ToList(), name);
            }
        }

        [Test]
        public void EachFamilyTakesAndGivesOnlyItsOwnClasses()
        {
            foreach (string family in new[] { "NET", "CCo" })
            {
                string other = family == "NET" ? "CCo" : "NET";
                var types = BindingClasses.Family(Binding, family).Values.ToList();
                types.Add(Binding.GetType("BVXCommon." + family + "Utilities", true));
                foreach (Type t in types)
                    foreach (Type mentioned in BindingClasses.MentionedTypes(t))
                        Assert.IsFalse(mentioned.Name.StartsWith(other), t.Name + " mentions " + mentioned.Name);
            }
        }

        [Test]
        public void EveryClassHasTheFrameAndNoFinalizer()
        {
            foreach (var pair in BindingClasses.Family(Binding, "NET").Concat(BindingClasses.Family(Binding, "CCo")))
            {
                Type t = pair.Value;
                Assert.AreEqual(typeof(object), t.BaseType, t.Name);
                CollectionAssert.AreEqual(new[] { typeof(IDisposable) }, t.GetInterfaces(), t.Name);
                Assert.IsNotNull(t.GetConstructor(Type.EmptyTypes), t.Name);
                Assert.IsNotNull(t.GetConstructor(new[] { typeof(IntPtr) }), t.Name);
                Assert.AreEqual(typeof(IntPtr), t.GetMethod("getPointerToUnmanagedObject").ReturnType, t.Name);
                MethodInfo dispose = t.GetMethod("Dispose", BindingFlags.NonPublic | BindingFlags.Instance, null,
                                                 new[] { typeof(Boolean) }, null);
                Assert.IsTrue(dispose != null && dispose.IsFamily && dispose.IsVirtual, t.Name);
                Assert.IsNull(t.GetMethod("Finalize", BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.DeclaredOnly), t.Name);
                FieldInfo[] fields = t.GetFields(BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static);
                Assert.AreEqual(1, fields.Length, t.Name);
                Assert.AreEqual("_p" + pair.Key, fields[0].Name);
                Assert.IsTrue(fields[0].IsPrivate && fields[0].FieldType == typeof(IntPtr), t.Name);
                Assert.IsEmpty(t.GetProperties(), t.Name);
                Assert.IsEmpty(t.GetEvents(), t.Name);
                Assert.IsEmpty(t.GetMethods(BindingFlags.Public | BindingFlags.Static), t.Name);
            }
        }

        [Test]
        public void TheAssemblyCarriesItsIdentity()
        {
            AssemblyName name = Binding.GetName();
            Assert.AreEqual(new Version(1, 6, 0, 0), name.Version);
            Assert.AreEqual("", name.CultureName);
            Assert.AreEqual(8, name.GetPublicKeyToken().Length, "strong-named");
            // Signed with the repository's key (the build says so), the token is that key's in
            // every build tree: programs compiled against one build load another's.
            string repositoryToken = Environment.GetEnvironmentVariable("BVX_REPOSITORY_KEY_TOKEN");
            if (!string.IsNullOrEmpty(repositoryToken))
                Assert.AreEqual(repositoryToken, BitConverter.ToString(name.GetPublicKeyToken()).Replace("-", "").ToLowerInvariant());
            Assert.AreEqual(Title, Attribute<AssemblyTitleAttribute>().Title);
            Assert.AreEqual(Title, Attribute<AssemblyProductAttribute>().Product);
            Assert.AreEqual(Description, Attribute<AssemblyDescriptionAttribute>().Description);
            Assert.AreEqual("", Attribute<AssemblyTrademarkAttribute>().Trademark);
            Assert.IsTrue(Attribute<CLSCompliantAttribute>().IsCompliant);
            Assert.IsTrue(Attribute<ComVisibleAttribute>().Value);
            Assert.AreEqual(ClassInterfaceType.AutoDual, Attribute<ClassInterfaceAttribute>().Value);
        }

        [Test]
        public void EveryNativeFunctionThatTheAssemblyCallsIsExported()
        {
            foreach (string name in new[] { "BVXCommon.NativeMethods", "BVXCommon.ValueFunctions" })
                Assert.DoesNotThrow(() => Marshal.PrelinkAll(Binding.GetType(name, true)), name);
        }

        // Not every runtime looks an entry point up before its first call (the .NET runtime for
        // Windows does not for PrelinkAll): each is called once, with null objects and zero values,
        // which every flat function takes as a no-op. A call that the runtime cannot bind by name
        // throws. A wrong calling convention does not show here: on the .NET runtime for Windows a
        // cdecl function declared stdcall, or the reverse, still binds, and these calls return as
        // if nothing were wrong. The Windows assemblies' import check (tools/check_pinvoke.py, the
        // test dotnet_windows_imports) catches it: it holds each entry point's calling convention
        // against the export that it binds to.
        [Test]
        public void EveryNativeFunctionIsCalledThroughItsDeclaration()
        {
            const BindingFlags declared = BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
            int called = 0;
            foreach (string name in new[] { "BVXCommon.NativeMethods", "BVXCommon.ValueFunctions" })
            {
                foreach (MethodInfo function in Binding.GetType(name, true).GetMethods(declared))
                {
                    object[] nothing = function.GetParameters()
                        .Select(p => p.ParameterType.IsValueType ? Activator.CreateInstance(p.ParameterType) : null).ToArray();
                    Assert.DoesNotThrow(() => function.Invoke(null, nothing), function.Name);
                    called++;
                }
            }
            Assert.That(called, Is.GreaterThan(Pairs * 2), "native functions called");
        }

        private T Attribute<T>() where T : Attribute
        {
            return (T)System.Attribute.GetCustomAttribute(Binding, typeof(T));
        }
    }
}
