// Every binding class of both families of both assemblies made, copied, renewed and disposed where
// no JVM runs: its native object comes from the class's flat "_Create" and goes with its
// "_Destroy", whether or not a Java object could be made for it.
extern alias Varq;

using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class LifetimeTests
    {
        public static IEnumerable<Type> Classes()
        {
            Assembly[] assemblies = { typeof(Kalvador.NETWrapper).Assembly, typeof(Varq::VARQ.NETCoreBase).Assembly };
            return assemblies.SelectMany(a => new[] { "NET", "CCo" }.SelectMany(family => BindingClasses.Family(a, family).Values))
                .OrderBy(t => t.FullName, StringComparer.Ordinal);
        }

        [TestCaseSource("Classes")]
        public void AnObjectOwnsItsOwnNativeObjectUntilDisposed(Type binding)
        {
            IDisposable made = (IDisposable)Activator.CreateInstance(binding);
            IntPtr own = BindingClasses.Pointer(made);
            Assert.AreNotEqual(IntPtr.Zero, own);

            IDisposable copy = (IDisposable)Activator.CreateInstance(binding, own);
            Assert.AreNotEqual(IntPtr.Zero, BindingClasses.Pointer(copy));
            Assert.AreNotEqual(own, BindingClasses.Pointer(copy));
            copy.Dispose();
            Assert.AreEqual(IntPtr.Zero, BindingClasses.Pointer(copy));
            copy.Dispose();
            Assert.AreEqual(own, BindingClasses.Pointer(made), "the copy's source keeps its native object");

            // CreateX without arguments, where the class has it, replaces the native object.
            MethodInfo create = binding.GetMethod("Create" + binding.Name.Substring(3), Type.EmptyTypes);
            if (create != null)
            {
                create.Invoke(made, null);
                Assert.AreNotEqual(IntPtr.Zero, BindingClasses.Pointer(made));
                Assert.AreNotEqual(own, BindingClasses.Pointer(made));
            }
            made.Dispose();
            Assert.AreEqual(IntPtr.Zero, BindingClasses.Pointer(made));
            made.Dispose();
        }
    }
}
