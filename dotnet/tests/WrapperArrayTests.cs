// Wrapper-array results of every element class in each family of both assemblies, made where no
// JVM runs: a managed array of independent binding objects, each over a native object of its own.
// That they refer to their sources' Java objects ConversionTests shows with the JVM.
extern alias Varq;

using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class WrapperArrayTests
    {
        private static readonly string[] KalvadorArrays = { "LoxaVoltageSampleArray", "LoxaCurrentSampleArray", "CoefficientsArray" };
        private static readonly string[] VarqArrays =
            { "CIEObserverArray", "CIEIlluminantArray", "CIETestColorSampleArray", "SpectrumPeakArray", "ColorSpaceValueArray" };

        // The flat function of each wrapper array that makes one of copies of the given elements.
        private static readonly Dictionary<string, Func<IntPtr[], int, IntPtr>> Makers = new Dictionary<string, Func<IntPtr[], int, IntPtr>>
        {
            ["LoxaVoltageSampleArray"] = Native.LoxaVoltageSampleArray_Create_1,
            ["LoxaCurrentSampleArray"] = Native.LoxaCurrentSampleArray_Create_1,
            ["CoefficientsArray"] = Native.CoefficientsArray_Create_1,
            ["CIEObserverArray"] = Native.CIEObserverArray_Create_1,
            ["CIEIlluminantArray"] = Native.CIEIlluminantArray_Create_1,
            ["CIETestColorSampleArray"] = Native.CIETestColorSampleArray_Create_1,
            ["SpectrumPeakArray"] = Native.SpectrumPeakArray_Create_1,
            ["ColorSpaceValueArray"] = Native.ColorSpaceValueArray_Create_1,
        };

        private static readonly Type[] KalvadorConversions = { typeof(BVXCommon.NETUtilities), typeof(BVXCommon.CCoUtilities) };
        private static readonly Type[] VarqConversions = { typeof(Varq::BVXCommon.NETUtilities), typeof(Varq::BVXCommon.CCoUtilities) };

        public static IEnumerable<object[]> Cases()
        {
            return KalvadorConversions.SelectMany(c => KalvadorArrays.Select(a => new object[] { c, a }))
                .Concat(VarqConversions.SelectMany(c => VarqArrays.Select(a => new object[] { c, a })));
        }

        [TestCaseSource("Cases")]
        public void AWrapperArrayBecomesIndependentBindingObjectsOfItsFamily(Type conversions, string array)
        {
            MethodInfo conversion = Conversion(conversions, array);
            Type element = conversion.ReturnType.GetElementType();
            Assert.AreEqual(conversions.Name.Substring(0, 3), element.Name.Substring(0, 3), "the family of the conversion class");

            object[] sources = Enumerable.Range(0, 3).Select(i => Activator.CreateInstance(element)).ToArray();
            IntPtr[] sourcePointers = sources.Select(BindingClasses.Pointer).ToArray();
            Array managed = Convert(conversion, Makers[array](sourcePointers, 3));
            Assert.AreEqual(3, managed.Length);
            IntPtr[] pointers = managed.Cast<object>().Select(BindingClasses.Pointer).ToArray();
            CollectionAssert.DoesNotContain(pointers, IntPtr.Zero);
            CollectionAssert.AllItemsAreUnique(pointers.Concat(sourcePointers));
            foreach (IDisposable d in managed.Cast<IDisposable>().Concat(sources.Cast<IDisposable>()))
                d.Dispose();

            Array none = Convert(conversion, Makers[array](new IntPtr[0], 0));
            Assert.AreEqual(0, none.Length);
            Assert.AreEqual(element, none.GetType().GetElementType());
        }

        [Test]
        public void EveryWrapperArrayConversionIsAmongTheCases()
        {
            foreach (Type conversions in KalvadorConversions.Concat(VarqConversions))
            {
                var arrays = conversions.GetMethods(BindingFlags.Public | BindingFlags.Static)
                    .Where(m => m.Name == "convertToManagedArray" && typeof(IDisposable).IsAssignableFrom(m.ReturnType.GetElementType()))
                    .Select(m => m.GetParameters()[0].ParameterType.Name);
                CollectionAssert.AreEquivalent(KalvadorConversions.Contains(conversions) ? KalvadorArrays : VarqArrays, arrays,
                                               conversions.AssemblyQualifiedName);
            }
        }

        private static MethodInfo Conversion(Type conversions, string array)
        {
            return conversions.GetMethods().Single(m => m.Name == "convertToManagedArray" && m.GetParameters()[0].ParameterType.Name == array);
        }

        // The conversion of a native array, which it frees.
        private static Array Convert(MethodInfo conversion, IntPtr native)
        {
            return (Array)conversion.Invoke(null, new[] { Activator.CreateInstance(conversion.GetParameters()[0].ParameterType, native) });
        }

        private static class Native
        {
            private const CallingConvention Cdecl = CallingConvention.Cdecl;

            [DllImport(Libraries.Kalvador, CallingConvention = Cdecl)] internal static extern IntPtr LoxaVoltageSampleArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Kalvador, CallingConvention = Cdecl)] internal static extern IntPtr LoxaCurrentSampleArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Kalvador, CallingConvention = Cdecl)] internal static extern IntPtr CoefficientsArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Varq, CallingConvention = Cdecl)] internal static extern IntPtr CIEObserverArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Varq, CallingConvention = Cdecl)] internal static extern IntPtr CIEIlluminantArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Varq, CallingConvention = Cdecl)] internal static extern IntPtr CIETestColorSampleArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Varq, CallingConvention = Cdecl)] internal static extern IntPtr SpectrumPeakArray_Create_1(IntPtr[] elements, int count);
            [DllImport(Libraries.Varq, CallingConvention = Cdecl)] internal static extern IntPtr ColorSpaceValueArray_Create_1(IntPtr[] elements, int count);
        }
    }
}
