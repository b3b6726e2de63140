// Runs the NUnit tests compiled into this program, for a runtime that NUnit's console does not run
// on (the .NET runtime for Windows). The tests are the very sources that the console runs on mono;
// only NUnit's framework assembly comes along, for its attributes and assertions.
//
// Fixtures are found as NUnit's console finds them: every class that has test methods, its own or
// inherited, whatever its visibility and however deeply it is nested, unless it is abstract (a
// static class is taken). Fixtures run in the order of their full names and their tests in the
// order of their names. For each fixture: one instance, its [TestFixtureSetUp], then for each test,
// and for each case of its [TestCase] and [TestCaseSource] attributes, [SetUp], the test and
// [TearDown], then [TestFixtureTearDown].
//
// A test passes when it returns or calls Assert.Pass, and fails when it throws, when its tear-down
// throws, when it is not public (NUnit cannot run it), or when it carries an NUnit attribute or a
// test case property that this runner does not know (it would change what the test means). A test
// is ignored when it, its case or its fixture is marked [Ignore] or calls Assert.Ignore (also in a
// set-up), and inconclusive when it calls Assert.Inconclusive; both are neither passed nor failed.
// A fixture whose set-up throws fails all its tests.
//
// Each failure, ignored and inconclusive test is printed with its reason; the last line says
// "N passed, N failed, N skipped", skipped counting the ignored and the inconclusive tests. The exit
// status is 0 only when tests passed and none failed.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using NUnit.Framework;

static class TestRunner
{
    const BindingFlags Members = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.Static;

    // The NUnit attributes whose meaning the runner carries out.
    static readonly Type[] Known =
    {
        typeof(TestFixtureAttribute), typeof(TestAttribute), typeof(TestCaseAttribute), typeof(TestCaseSourceAttribute),
        typeof(SetUpAttribute), typeof(TearDownAttribute), typeof(TestFixtureSetUpAttribute), typeof(TestFixtureTearDownAttribute),
        typeof(IgnoreAttribute),
    };

    static int passed, failed, skipped;

    static int Main()
    {
        IEnumerable<Type> fixtures = Assembly.GetExecutingAssembly().GetTypes()
            .Where(t => t.IsClass && (!t.IsAbstract || t.IsSealed) && Tests(t).Any())
            .OrderBy(t => t.FullName, StringComparer.Ordinal);
        foreach (Type fixture in fixtures)
            RunFixture(fixture);
        Console.WriteLine(passed + " passed, " + failed + " failed, " + skipped + " skipped");
        return failed == 0 && passed > 0 ? 0 : 1;
    }

    static IEnumerable<MethodInfo> Tests(Type fixture)
    {
        return fixture.GetMethods(Members | BindingFlags.FlattenHierarchy)
            .Where(m => Marked<TestAttribute>(m) || Marked<TestCaseAttribute>(m) || Marked<TestCaseSourceAttribute>(m))
            .OrderBy(m => m.Name, StringComparer.Ordinal);
    }

    // How a test, or a fixture's set-up, ended.
    class Outcome
    {
        public enum Kind { Passed, Failed, Ignored, Inconclusive }
        public readonly Kind Is;
        public readonly string Reason;

        public Outcome(Kind kind, string reason)
        {
            Is = kind;
            Reason = reason;
        }

        public static readonly Outcome Passed = new Outcome(Kind.Passed, null);

        public static Outcome Failed(string reason)
        {
            return new Outcome(Kind.Failed, reason);
        }

        public static Outcome Ignored(string reason)
        {
            return new Outcome(Kind.Ignored, reason);
        }

        // What NUnit makes of an exception that ends a test or its set-up: its assertions end a
        // test early with a result other than a failure.
        public static Outcome Of(Exception e)
        {
            e = Unwrapped(e);
            if (e is SuccessException)
                return Passed;
            if (e is IgnoreException)
                return Ignored(e.Message);
            if (e is InconclusiveException)
                return new Outcome(Kind.Inconclusive, e.Message);
            return Failed(e.ToString());
        }
    }

    // A test's arguments; why it is ignored (null: it runs); a property of its test case that would
    // change what it means and that the runner does not carry out (null: none).
    class Case
    {
        public object[] Arguments = new object[0];
        public string Ignored, Unknown;
    }

    static void RunFixture(Type fixture)
    {
        object instance = null;
        // What the fixture's set-up makes of every test: null when they run.
        Outcome setUp = null;
        IgnoreAttribute ignore = (IgnoreAttribute)Attribute.GetCustomAttribute(fixture, typeof(IgnoreAttribute), false);
        TestFixtureAttribute marked = (TestFixtureAttribute)Attribute.GetCustomAttribute(fixture, typeof(TestFixtureAttribute), false);
        if (ignore != null)
            setUp = Outcome.Ignored(ignore.Reason);
        else if (marked != null && marked.Ignore)
            setUp = Outcome.Ignored(marked.IgnoreReason);
        else
        {
            try
            {
                if (!fixture.IsAbstract)
                    instance = Activator.CreateInstance(fixture);
                Call<TestFixtureSetUpAttribute>(fixture, instance);
            }
            catch (Exception e)
            {
                Outcome outcome = Outcome.Of(e);
                setUp = outcome.Is == Outcome.Kind.Ignored ? outcome : Outcome.Failed("the fixture's set-up failed: " + Unwrapped(e));
            }
        }
        foreach (MethodInfo test in Tests(fixture))
        {
            string name = fixture.FullName + "." + test.Name;
            if (setUp != null)
            {
                Count(name, setUp);
                continue;
            }
            if (!test.IsPublic)
            {
                Count(name, Outcome.Failed("it is not public, and NUnit does not run it"));
                continue;
            }
            string unknown = Unknown(test);
            if (unknown != null)
            {
                Count(name, Outcome.Failed("the runner does not know " + unknown));
                continue;
            }
            IgnoreAttribute ignored = (IgnoreAttribute)Attribute.GetCustomAttribute(test, typeof(IgnoreAttribute), true);
            if (ignored != null)
            {
                Count(name, Outcome.Ignored(ignored.Reason));
                continue;
            }
            List<Case> cases;
            try
            {
                cases = Cases(fixture, test).ToList();
            }
            catch (Exception e)
            {
                Count(name, Outcome.Failed("its cases cannot be had: " + Unwrapped(e)));
                continue;
            }
            foreach (Case c in cases)
            {
                string caseName = name + (c.Arguments.Length == 0 ? "" : "(" + String.Join(", ", c.Arguments.Select(Show)) + ")");
                if (c.Unknown != null)
                    Count(caseName, Outcome.Failed("the runner does not know the test case property " + c.Unknown));
                else
                    Count(caseName, c.Ignored != null ? Outcome.Ignored(c.Ignored) : Run(fixture, instance, test, c.Arguments));
            }
        }
        if (setUp == null)
        {
            try
            {
                Call<TestFixtureTearDownAttribute>(fixture, instance);
            }
            catch (Exception e)
            {
                Count(fixture.FullName, Outcome.Failed("the fixture's tear-down failed: " + Unwrapped(e)));
            }
        }
    }

    // An attribute of NUnit's that the test carries and the runner does not carry out (null: none).
    static string Unknown(MethodInfo test)
    {
        Type attribute = test.GetCustomAttributes(true).Select(a => a.GetType())
            .FirstOrDefault(a => a.Namespace == typeof(TestAttribute).Namespace && !Known.Contains(a));
        return attribute == null ? null : "the attribute " + attribute.Name;
    }

    // The cases of a test: one without arguments for a plain test, one per case otherwise.
    static IEnumerable<Case> Cases(Type fixture, MethodInfo test)
    {
        if (Marked<TestAttribute>(test))
            yield return new Case();
        foreach (TestCaseAttribute c in test.GetCustomAttributes(typeof(TestCaseAttribute), true))
        {
            yield return new Case
            {
                Arguments = c.Arguments,
                Ignored = c.Ignore || c.Ignored ? c.IgnoreReason ?? "" : null,
                Unknown = c.HasExpectedResult ? "Result" : c.ExpectedException != null || c.ExpectedExceptionName != null
                    ? "ExpectedException" : c.Explicit ? "Explicit" : null,
            };
        }
        foreach (TestCaseSourceAttribute c in test.GetCustomAttributes(typeof(TestCaseSourceAttribute), true))
        {
            bool oneArray = test.GetParameters().Length == 1 && test.GetParameters()[0].ParameterType == typeof(object[]);
            foreach (object item in Source(c.SourceType ?? fixture, c.SourceName))
                yield return new Case { Arguments = item is object[] && !oneArray ? (object[])item : new[] { item } };
        }
    }

    // The cases that a static field, property or method of the fixture holds.
    static IEnumerable Source(Type type, string name)
    {
        MemberInfo member = type.GetMember(name, Members).Single();
        FieldInfo field = member as FieldInfo;
        PropertyInfo property = member as PropertyInfo;
        MethodInfo method = member as MethodInfo;
        object source = field != null ? field.GetValue(null) : property != null ? property.GetValue(null, null) : method.Invoke(null, null);
        return (IEnumerable)source;
    }

    // The set-up, the test and, when the set-up ran, the tear-down, which fails even a test that
    // passed when it throws.
    static Outcome Run(Type fixture, object instance, MethodInfo test, object[] arguments)
    {
        try
        {
            Call<SetUpAttribute>(fixture, instance);
        }
        catch (Exception e)
        {
            return Outcome.Of(e);
        }
        Outcome outcome = Outcome.Passed;
        try
        {
            test.Invoke(test.IsStatic ? null : instance, arguments);
        }
        catch (Exception e)
        {
            outcome = Outcome.Of(e);
        }
        try
        {
            Call<TearDownAttribute>(fixture, instance);
        }
        catch (Exception e)
        {
            outcome = Outcome.Failed("the tear-down failed: " + Unwrapped(e));
        }
        return outcome;
    }

    static void Call<T>(Type fixture, object instance) where T : Attribute
    {
        const BindingFlags callable = BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static | BindingFlags.FlattenHierarchy;
        foreach (MethodInfo m in fixture.GetMethods(callable).Where(Marked<T>))
            m.Invoke(m.IsStatic ? null : instance, null);
    }

    static bool Marked<T>(MethodInfo method) where T : Attribute
    {
        return method.IsDefined(typeof(T), true);
    }

    static Exception Unwrapped(Exception e)
    {
        while (e is TargetInvocationException && e.InnerException != null)
            e = e.InnerException;
        return e;
    }

    static string Show(object argument)
    {
        return argument is string ? "\"" + argument + "\"" : argument == null ? "null" : argument.ToString();
    }

    static void Count(string name, Outcome outcome)
    {
        switch (outcome.Is)
        {
            case Outcome.Kind.Passed:
                passed++;
                return;
            case Outcome.Kind.Failed:
                failed++;
                Console.WriteLine("FAILED " + name + ": " + outcome.Reason);
                return;
            default:
                skipped++;
                Console.WriteLine((outcome.Is == Outcome.Kind.Ignored ? "IGNORED " : "INCONCLUSIVE ") + name + ": " + outcome.Reason);
                return;
        }
    }
}
