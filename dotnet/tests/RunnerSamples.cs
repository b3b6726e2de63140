// Fixtures on which the check of tests/TestRunner.cs runs the runner: each test's name says
// whether the runner must count it passed or failed (dotnet/CMakeLists.txt holds what it must
// print). They are never part of a test assembly.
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

    public class UnknownAttribute
    {
        [Test, Ignore("the runner does not ignore")]
        public void FailsForItsAttribute()
        {
        }
    }
}
