using System.Reflection;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class NETKalvadorShape : AssemblyShape
    {
        protected override Assembly Binding { get { return typeof(Kalvador.NETWrapper).Assembly; } }
        protected override int Pairs { get { return 32; } }
        protected override string Title { get { return "NETKalvador"; } }
        protected override string Description { get { return "Kalvador .NET interface"; } }
    }
}
