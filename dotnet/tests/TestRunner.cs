// Runs the NUnit tests compiled into this program, for a runtime that NUnit's console does not run
// on (the .NET runtime for Windows). The tests are the very sources that the console runs on mono;
// only NUnit's framework assembly comes along, for its attributes and assertions.
//
// Fixtures are found as NUnit finds them: every public class that is not abstract and has test
// methods, its own or inherited. Fixtures run in the order of their full names and their tests in
// the order of their names. For each fixture: one instance, its [TestFixtureSetUp], then for each
// test, and for each case of its [TestCase] and [TestCaseSource] attributes, [SetUp], the test and
// [TearDown], then [TestFixtureTearDown]. A test passes when it returns and fails when it throws,
// or when it carries an NUnit attribute that this runner does not know (it would change what the
// test means). A fixture whose set-up throws fails all its tests.
//
// Each failure is printed with its exception; the last line says "N passed, N failed". The exit
// status is 0 only when tests ran and none failed.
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
    };

    static int passed, failed;

    static int Main()
    {
        IEnumerable<Type> fixtures = Assembly.GetExecutingAssembly().GetTypes()
            .Where(t => t.IsClass && t.IsPublic && !t.IsAbstract && Tests(t).Any())
            .OrderBy(t => t.FullName, StringComparer.Ordinal);
        foreach (Type fixture in fixtures)
            RunFixture(fixture);
        Console.WriteLine(passed + " passed, " + failed + " failed");
        return failed == 0 && passed > 0 ? 0 : 1;
    }

    static IEnumerable<MethodInfo> Tests(Type fixture)
    {
        return fixture.GetMethods(BindingFlags.Public | BindingFlags.Instance)
            .Where(m => Marked<TestAttribute>(m) || Marked<TestCaseAttribute>(m) || Marked<TestCaseSourceAttribute>(m))
            .OrderBy(m => m.Name, StringComparer.Ordinal);
    }

    static void RunFixture(Type fixture)
    {
        object instance = null;
        Exception setUpFailure = null;
        try
        {
            instance = Activator.CreateInstance(fixture);
            Call<TestFixtureSetUpAttribute>(instance);
        }
        catch (Exception e)
        {
            setUpFailure = Unwrapped(e);
        }
        foreach (MethodInfo test in Tests(fixture))
        {
            string name = fixture.FullName + "." + test.Name;
            if (setUpFailure != null)
            {
                Fail(name, "the fixture's set-up failed: " + setUpFailure);
                continue;
            }
            Type unknown = test.GetCustomAttributes(true).Select(a => a.GetType())
                .FirstOrDefault(a => a.Namespace == typeof(TestAttribute).Namespace && !Known.Contains(a));
            if (unknown != null)
            {
                Fail(name, "the runner does not know the attribute " + unknown.Name);
                continue;
            }
            List<object[]> cases;
            try
            {
                cases = Cases(fixture, test).ToList();
            }
            catch (Exception e)
            {
                Fail(name, "its cases cannot be had: " + Unwrapped(e));
                continue;
            }
            foreach (object[] arguments in cases)
                Run(instance, test, arguments, name + (arguments.Length == 0 ? "" : "(" + String.Join(", ", arguments.Select(Show)) + ")"));
        }
        if (setUpFailure == null)
        {
            try
            {
                Call<TestFixtureTearDownAttribute>(instance);
            }
            catch (Exception e)
            {
                Fail(fixture.FullName, "the fixture's tear-down failed: " + Unwrapped(e));
            }
        }
    }

    // The argument lists of a test: none for a plain test, one per case otherwise.
    static IEnumerable<object[]> Cases(Type fixture, MethodInfo test)
    {
        if (Marked<TestAttribute>(test))
            yield return new object[0];
        foreach (TestCaseAttribute c in test.GetCustomAttributes(typeof(TestCaseAttribute), true))
            yield return c.Arguments;
        foreach (TestCaseSourceAttribute c in test.GetCustomAttributes(typeof(TestCaseSourceAttribute), true))
        {
            bool oneArray = test.GetParameters().Length == 1 && test.GetParameters()[0].ParameterType == typeof(object[]);
            foreach (object item in Source(c.SourceType ?? fixture, c.SourceName))
                yield return item is object[] && !oneArray ? (object[])item : new[] { item };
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

    static void Run(object instance, MethodInfo test, object[] arguments, string name)
    {
        try
        {
            Call<SetUpAttribute>(instance);
            try
            {
                test.Invoke(instance, arguments);
            }
            finally
            {
                Call<TearDownAttribute>(instance);
            }
            passed++;
        }
        catch (Exception e)
        {
            Fail(name, Unwrapped(e).ToString());
        }
    }

    static void Call<T>(object instance) where T : Attribute
    {
        foreach (MethodInfo m in instance.GetType().GetMethods(BindingFlags.Public | BindingFlags.Instance).Where(Marked<T>))
            m.Invoke(instance, null);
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

    static void Fail(string name, string reason)
    {
        failed++;
        Console.WriteLine("FAILED " + name + ": " + reason);
    }
}
