// Fixtures on which the checks of tests/TestRunner.cs run the runner and NUnit's console: each
// test's name says whether both must count it passed, failed, ignored or inconclusive
// (dotnet/CMakeLists.txt holds what the runner must print, and tests/runner_agrees_with_nunit.py
// holds the two against each other). They are never part of a test assembly.
using System;
using NUnit.Framework;

namespace RunnerSamples
{
    [TestFixture]
    public class Plain
    {
        [Test]
        public void Passes()
        {
        }

        [Test]
        public void FailsAnAssertion()
        {
            Assert.AreEqual(1, 2);
        }

        [Test]
        public void FailsByThrowing()
        {
            throw new InvalidOperationException("thrown by the test");
        }
    }

    public abstract class Base
    {
        [Test]
        public void PassesWhenInherited()
        {
        }
    }

    public class Derived : Base
    {
    }

    public class Cases
    {
        public static readonly object[] Pairs = { new object[] { 1, 1 }, new object[] { 1, 2 } };

        // Passes for (1, 1), fails for (1, 2).
        [TestCaseSource("Pairs")]
        public void PassesWhenEqual(int a, int b)
        {
            Assert.AreEqual(a, b);
        }

        // Its source does not exist.
        [TestCaseSource("Missing")]
        public void FailsWithoutItsCases(int n)
        {
        }

        // Passes for 3, fails for 4.
        [TestCase(3)]
        [TestCase(4)]
        public void PassesWhenBelowFour(int n)
        {
            Assert.Less(n, 4);
        }
    }

    public class SetUpAndTearDown
    {
        private int setUps, tearDowns;

        [SetUp]
        public void Up()
        {
            setUps++;
        }

        [TearDown]
        public void Down()
        {
            tearDowns++;
        }

        // Each runs after the set-up and the tear-down of the one before, in the order of their
        // names.
        [Test]
        public void PassesAfterOneSetUp()
        {
            Assert.AreEqual(new[] { 1, 0 }, new[] { setUps, tearDowns });
        }

        [Test]
        public void PassesAfterTwoSetUpsAndOneTearDown()
        {
            Assert.AreEqual(new[] { 2, 1 }, new[] { setUps, tearDowns });
        }
    }

    public class BrokenFixtureSetUp
    {
        [TestFixtureSetUp]
        public void Fail()
        {
            throw new InvalidOperationException("thrown by the fixture's set-up");
        }

        [Test]
        public void FailsUnrun()
        {
        }
    }

    // NUnit fails both: nothing is thrown, and the result is not the one expected.
    public class UnknownAttribute
    {
        [Test, ExpectedException(typeof(InvalidOperationException))]
        public void FailsForItsAttribute()
        {
        }

        [TestCase(1, Result = 2)]
        public int FailsForItsCaseProperty(int n)
        {
            return n;
        }
    }

    // Fixtures of any visibility, nested or not, and static ones, are fixtures too.
    public class Outer
    {
        public class Nested
        {
            [Test]
            public void PassesWhenNested()
            {
            }

            public class Deeper
            {
                [Test]
                public void PassesWhenNestedTwice()
                {
                }
            }
        }

        internal class NestedInternal
        {
            [Test]
            public void PassesWhenNestedInternal()
            {
            }
        }
    }

    internal class Internal
    {
        [Test]
        public void PassesWhenInternal()
        {
        }
    }

    public static class Static
    {
        [Test]
        public static void PassesWhenStatic()
        {
        }
    }

    public class Outcomes
    {
        [Test, Ignore("by its attribute")]
        public void IsIgnoredByItsAttribute()
        {
            throw new InvalidOperationException("an ignored test ran");
        }

        [Test]
        public void IsIgnoredByAssert()
        {
            Assert.Ignore("by Assert.Ignore");
        }

        [Test]
        public void PassesByAssert()
        {
            Assert.Pass("by Assert.Pass");
        }

        [Test]
        public void IsInconclusive()
        {
            Assert.Inconclusive("by Assert.Inconclusive");
        }

        // Passes for 1; the case 2 is ignored.
        [TestCase(1)]
        [TestCase(2, IgnoreReason = "by its case")]
        public void PassesUnlessIgnored(int n)
        {
            Assert.AreEqual(1, n);
        }

        [Test]
        private void FailsWhenNotPublic()
        {
        }
    }

    [Ignore("with its fixture")]
    public class IgnoredFixture
    {
        [Test]
        public void IsIgnoredWithItsFixture()
        {
            throw new InvalidOperationException("a test of an ignored fixture ran");
        }
    }

    public class IgnoredBySetUps
    {
        [SetUp]
        public void Up()
        {
            Assert.Ignore("by its set-up");
        }

        [Test]
        public void IsIgnoredByItsSetUp()
        {
            throw new InvalidOperationException("a test ignored by its set-up ran");
        }
    }

    public class IgnoredByFixtureSetUp
    {
        [TestFixtureSetUp]
        public void Up()
        {
            Assert.Ignore("by its fixture's set-up");
        }

        [Test]
        public void IsIgnoredByItsFixtureSetUp()
        {
            throw new InvalidOperationException("a test ignored by its fixture's set-up ran");
        }
    }

    public class BrokenTearDown
    {
        [TearDown]
        public void Down()
        {
            throw new InvalidOperationException("thrown by the tear-down");
        }

        // Its body passes; the tear-down's failure decides.
        [Test]
        public void FailsByItsTearDown()
        {
        }
    }
}
