extern alias Varq;

using System.Reflection;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class NETVarqShape : AssemblyShape
    {
        protected override Assembly Binding { get { return typeof(Varq::VARQ.NETCoreBase).Assembly; } }
        protected override int Pairs { get { return 55; } }
        protected override string Title { get { return "NETVarq"; } }
        protected override string Description { get { return "Varq .NET interface"; } }
    }
}
