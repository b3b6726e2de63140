// Collection, the iterations, the list classes and Vector bind real JDK classes: these tests drive
// real Java lists through the flat functions (and the classes where the flat interface has no
// word for it), with the edge cases that callers meet.

#include <gtest/gtest.h>

#include <string>

#include "JavaInspector.h"
#include "JavaListsForTests.h"
#include "common_classes.h"
#include "common_flat.h"

namespace {

using bvx::testing::listText;
using bvx::testing::newVectorOf;
using bvx::testing::passedAs;

// ---- Vector ----

TEST(Vector, SizeAndCapacityMembers) {
    // Vector_Create makes an empty Java vector at once, so the wrapper is bound from the start;
    // interface wrappers such as Collection and List begin with no Java object instead.
    Vector* vector = Vector_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(vector), 0);
    EXPECT_EQ(Vector_size(vector), 0);
    EXPECT_EQ(Vector_isEmpty(vector), 1);

    // The steps run in order on one vector, and each expected size builds on what the step before
    // left. The rejected setSize(-1) expects 0 because the vector was already empty, and the final
    // setSize(1) proves that the exception raised before it does not spill into the next call. A
    // step moved or inserted here changes the sizes expected after it.
    struct Step {
        const char* what;
        void (*run)(Vector*);
        int size;
    } steps[] = {
        {"setSize(3) pads with nulls", [](Vector* v) { Vector_setSize(v, 3); }, 3},
        {"removeAllElements", [](Vector* v) { Vector_removeAllElements(v); }, 0},
        {"setSize(2) again", [](Vector* v) { Vector_setSize(v, 2); }, 2},
        {"clear", [](Vector* v) { Vector_clear(v); }, 0},
        {"removeElementAt(5) on an empty vector: no effect", [](Vector* v) { Vector_removeElementAt(v, 5); }, 0},
        {"setSize(-1) is rejected by Java: no effect", [](Vector* v) { Vector_setSize(v, -1); }, 0},
        {"the next call after a Java exception works", [](Vector* v) { Vector_setSize(v, 1); }, 1},
    };
    for (const Step& step : steps) {
        step.run(vector);
        EXPECT_EQ(Vector_size(vector), step.size) << step.what;
        // isEmpty answers 1 or 0 as an unsigned flag, so the expectation is worked out from the
        // row's size and needs no column of its own.
        EXPECT_EQ(Vector_isEmpty(vector), step.size == 0 ? 1 : 0) << step.what;
    }
    Vector_Destroy(vector);

    // Initial capacity 10, increment 5. Eleven elements do not fit into 10, so the vector grows
    // once by the increment to 15; trimToSize then cuts the capacity to the 11 elements in use.
    Vector* sized = Vector_Create_2(10, 5);
    EXPECT_EQ(Vector_capacity(sized), 10);
    Vector_setSize(sized, 11);
    EXPECT_EQ(Vector_capacity(sized), 15);  // grown by the increment
    Vector_trimToSize(sized);
    EXPECT_EQ(Vector_capacity(sized), 11);
    Vector_ensureCapacity(sized, 40);
    // Java promises at least the capacity asked for, not exactly that number, so only the lower
    // bound is checked.
    EXPECT_GE(Vector_capacity(sized), 40);
    Vector_Destroy(sized);

    Vector* withCapacity = Vector_Create_1(7);
    EXPECT_EQ(Vector_capacity(withCapacity), 7);
    Vector_Destroy(withCapacity);
    Vector* rejected = Vector_Create_1(-1);  // Java refuses a negative capacity: an unbound wrapper
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(rejected), 1);
    // With no Java object to ask, size answers its default of 0; the wrapper still has to be
    // destroyed like a bound one.
    EXPECT_EQ(Vector_size(rejected), 0);
    Vector_Destroy(rejected);
    // Destroying a null pointer is allowed and does nothing, so callers need no check of their
    // own.
    Vector_Destroy(nullptr);
}

TEST(Vector, BulkMembersTakeAnyCollection) {
    Vector* abc = newVectorOf({"a", "b", "c"});
    // The list is built from the vector's elements but is a Java object of its own: it later
    // serves as the source for another vector.
    LinkedList* list = LinkedList_Create_1(passedAs<Collection>(abc));
    EXPECT_EQ(LinkedList_size(list), 3);

    Vector* copy = Vector_Create_3(passedAs<Collection>(list));
    EXPECT_EQ(listText(copy), "[a, b, c]");  // the list's elements, in order
    JString* s = JString_Create();
    Vector_toString(copy, s);
    EXPECT_EQ(bvx::testing::text(s), "[a, b, c]");
    // Java defines a list's hash code by its elements and their order, so two separate vectors
    // with equal contents must agree.
    EXPECT_EQ(Vector_hashCode(copy), Vector_hashCode(abc));
    EXPECT_EQ(Vector_containsAll(copy, passedAs<Collection>(list)), 1);

    Vector* bc = newVectorOf({"b", "c"});
    // Inserting [b, c] at index 1 of [a, b, c] pushes the old b and c back, which gives a, b, c,
    // b, c. The result 1 says that the vector changed.
    EXPECT_EQ(Vector_addAll(copy, 1, passedAs<Collection>(bc)), 1);
    EXPECT_EQ(listText(copy), "[a, b, c, b, c]");
    // removeAll drops every occurrence, not just the first: both b's and both c's go and only a is
    // left.
    EXPECT_EQ(Vector_removeAll(copy, passedAs<Collection>(bc)), 1);
    EXPECT_EQ(listText(copy), "[a]");
    // Appending [a, b, c] to [a] gives [a, a, b, c]; retaining only b and c then drops both a's.
    EXPECT_EQ(Vector_addAll_1(copy, passedAs<Collection>(abc)), 1);
    EXPECT_EQ(Vector_retainAll(copy, passedAs<Collection>(bc)), 1);
    EXPECT_EQ(listText(copy), "[b, c]");
    // The vector has two elements, so 2 would be the last valid insert position. Java throws for
    // 9, and the flat function turns that into 0 with the contents untouched.
    EXPECT_EQ(Vector_addAll(copy, 9, passedAs<Collection>(abc)), 0);  // index out of range
    EXPECT_EQ(listText(copy), "[b, c]");

    // A collection that holds no Java object: 0 and no change.
    Collection* unbound = Collection_Create();
    EXPECT_EQ(Vector_addAll_1(copy, unbound), 0);
    EXPECT_EQ(Vector_addAll_1(copy, nullptr), 0);
    EXPECT_EQ(Vector_containsAll(copy, unbound), 0);
    EXPECT_EQ(listText(copy), "[b, c]");
    // Create_3 still returns a wrapper when the Java vector cannot be built; callers have to test
    // the wrapped object, not the pointer.
    Vector* fromNothing = Vector_Create_3(unbound);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(fromNothing), 1);

    for (Vector* v : {abc, copy, bc, fromNothing}) Vector_Destroy(v);
    Collection_Destroy(unbound);
    LinkedList_Destroy(list);
    JString_Destroy(s);
}

TEST(Vector, CopiesAndAssignmentShareOneJavaVector) {
    // Taken before any wrapper exists and compared after the inner block closes, so that the stack
    // object "other" has been destroyed by then as well.
    int baseline = bvx::testing::liveReferences();
    {
        Vector* source = newVectorOf({"x", "y"});
        // Copying a wrapper copies no elements: both wrappers hold the same reference, so a resize
        // through one shows through the other.
        Vector* copy = new Vector(*source);
        EXPECT_EQ(copy->getObject(), source->getObject());
        Vector_setSize(copy, 3);
        EXPECT_EQ(Vector_size(source), 3);
        // Only the source's own registration may go here. If destroying one wrapper released the
        // shared Java object, the copy's next call would use a dead reference.
        Vector_Destroy(source);
        EXPECT_EQ(Vector_size(copy), 3);  // still usable

        // "other" starts with a Java vector of its own, which the assignment has to let go; a
        // reference left behind would show in the comparison with the baseline.
        Vector other;
        other = *copy;
        EXPECT_EQ(other.getObject(), copy->getObject());
        // Assigning an object to itself must neither drop nor add a registration. An assignment
        // that released the old object before taking the new one would lose the vector here.
        Vector& self = other;
        other = self;
        EXPECT_EQ(other.size(), 3);
        // The two holders are "copy" and "other": the source is already destroyed, and the
        // self-assignment added nothing.
        EXPECT_EQ(bvx::testing::registrationsOf(other.getObject()), 2);
        Vector_Destroy(copy);
        EXPECT_EQ(other.size(), 3);
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

TEST(Vector, ElementsAndSubListFillTheCallersWrappers) {
    // The empty vector and the one with five elements fill the same Enumeration wrapper in turn,
    // so the answers show which Java iteration it currently holds.
    Vector* empty = Vector_Create();
    Vector* five = newVectorOf({"0", "1", "2", "3", "4"});
    Enumeration* enumeration = Enumeration_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(enumeration), 1);

    // An empty vector still yields an iteration object. The wrapper becomes bound, and
    // hasMoreElements answers 0 from Java rather than as the default of an unbound wrapper.
    Vector_elements(empty, enumeration);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(enumeration), 0);
    EXPECT_EQ(Enumeration_hasMoreElements(enumeration), 0);
    // Filling a wrapper that is already bound replaces what it held, so one wrapper can be used
    // for several calls.
    Vector_elements(five, enumeration);
    EXPECT_EQ(Enumeration_hasMoreElements(enumeration), 1);

    List* list = List_Create();
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(list), 0);
    // The end index is exclusive, as in Java: 1 to 3 covers the elements "1" and "2".
    Vector_subList(five, 1, 3, list);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(list), 0);
    EXPECT_EQ(List_size(list), 2);
    Vector_subList(five, 3, 9, list);  // out of range: the caller's wrapper lets go of the old view
    // A failed call does not leave the earlier result in place, so a caller can detect the failure
    // by testing the wrapper after the call.
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(list), 1);

    // The iteration outlives the vector's wrapper: it holds the Java iteration itself.
    Vector_Destroy(five);
    EXPECT_EQ(Enumeration_hasMoreElements(enumeration), 1);

    // Both no-op cases must leave the enumeration on the five elements. Had either call rebound it
    // to the empty vector, or cleared it, the next check would read 0.
    Vector_elements(empty, nullptr);  // no out-parameter: nothing happens
    Vector_elements(nullptr, enumeration);
    EXPECT_EQ(Enumeration_hasMoreElements(enumeration), 1);
    Enumeration_Destroy(enumeration);
    List_Destroy(list);
    Vector_Destroy(empty);
}

// ---- the list classes ----

TEST(Lists, LinkedListAndTheBaseFunctionsOnDerivedPointers) {
    LinkedList* list = LinkedList_Create();
    EXPECT_EQ(LinkedList_size(list), 0);
    // The wrapper classes follow Java's inheritance, so a LinkedList pointer goes straight into
    // the functions of AbstractCollection, AbstractList and AbstractSequentialList. Collection is
    // reached through passedAs instead.
    EXPECT_EQ(AbstractCollection_isEmpty(list), 1);
    EXPECT_STREQ(list->getClassName(), "java/util/LinkedList");

    Vector* abc = newVectorOf({"a", "b", "c"});
    EXPECT_EQ(LinkedList_addAll_1(list, passedAs<Collection>(abc)), 1);
    // The list holds [a, b, c] from the call before; inserting the same three at index 1 gives a,
    // then a, b, c, then the old b, c.
    EXPECT_EQ(LinkedList_addAll(list, 1, passedAs<Collection>(abc)), 1);
    EXPECT_EQ(listText(list), "[a, a, b, c, b, c]");
    EXPECT_EQ(AbstractCollection_isEmpty(list), 0);
    EXPECT_EQ(AbstractCollection_size(list), 6);
    EXPECT_EQ(AbstractCollection_containsAll(list, passedAs<Collection>(abc)), 1);
    // Each of the six elements occurs in abc, so the list ends up empty; the addAll two lines on
    // refills it for the hash comparison.
    EXPECT_EQ(AbstractCollection_removeAll(list, passedAs<Collection>(abc)), 1);
    EXPECT_EQ(AbstractCollection_isEmpty(list), 1);
    EXPECT_EQ(AbstractCollection_addAll(list, passedAs<Collection>(abc)), 1);
    // Equal element sequences hash alike whatever the list class, so a linked list and a vector
    // can be compared directly.
    EXPECT_EQ(AbstractList_hashCode(list), Vector_hashCode(abc));
    // Index 3 equals the list's size and is therefore still valid: it appends, which makes 3 + 3 =
    // 6 elements.
    EXPECT_EQ(AbstractSequentialList_addAll(list, 3, passedAs<Collection>(abc)), 1);
    EXPECT_EQ(LinkedList_size(list), 6);

    // An index past the end: the Java side refuses, and the caller's iterator holds nothing.
    ListIterator* at = ListIterator_Create();
    LinkedList_listIterator(list, 2, at);
    EXPECT_EQ(ListIterator_nextIndex(at), 2);
    LinkedList_listIterator(list, 7, at);
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(at), 0);
    EXPECT_EQ(ListIterator_hasNext(at), 0);
    // Index 6 equals the size and is the last valid position. The iterator is bound again,
    // standing after the last element with nothing ahead and something behind, unlike the unbound
    // one just before, which merely gives defaults.
    AbstractSequentialList_listIterator(list, 6, at);
    EXPECT_EQ(ListIterator_hasNext(at), 0);
    EXPECT_EQ(ListIterator_hasPrevious(at), 1);

    LinkedList_clear(list);
    EXPECT_EQ(LinkedList_size(list), 0);
    EXPECT_EQ(AbstractCollection_isEmpty(list), 1);
    ListIterator_Destroy(at);
    LinkedList_Destroy(list);
    Vector_Destroy(abc);
}

TEST(Lists, ListIteratorPositions) {
    // The functions called here belong to AbstractList and are given a Vector, its subclass.
    Vector* three = newVectorOf({"a", "b", "c"});
    ListIterator* at = ListIterator_Create();
    // An iterator started at index i has i as its next index and i - 1 as its previous one. With
    // three elements, position 0 has no previous element (-1), 1 has neighbours on both sides, and
    // 3 is the end, where the next index equals the size.
    struct Row {
        int index, next, previous;
        unsigned char hasNext, hasPrevious;
    } rows[] = {{0, 0, -1, 1, 0}, {1, 1, 0, 1, 1}, {3, 3, 2, 0, 1}};
    for (const Row& row : rows) {
        AbstractList_listIterator_1(three, row.index, at);
        EXPECT_EQ(ListIterator_nextIndex(at), row.next) << row.index;
        EXPECT_EQ(ListIterator_previousIndex(at), row.previous) << row.index;
        EXPECT_EQ(ListIterator_hasNext(at), row.hasNext) << row.index;
        EXPECT_EQ(ListIterator_hasPrevious(at), row.hasPrevious) << row.index;
    }
    // The form without an index starts at 0, although the last row left this wrapper at position
    // 3: a new Java iterator replaces the old one.
    AbstractList_listIterator(three, at);
    EXPECT_EQ(ListIterator_nextIndex(at), 0);

    // remove() before the iteration delivered an element: no effect, and the iterator goes on.
    ListIterator_remove(at);
    EXPECT_EQ(Vector_size(three), 3);
    EXPECT_EQ(ListIterator_hasNext(at), 1);
    // The same rule for a plain Iterator: Java refuses remove() until next() has been called, and
    // neither the vector nor the iterator is disturbed by the refusal.
    Iterator* it = Iterator_Create();
    AbstractList_iterator(three, it);
    Iterator_remove(it);
    EXPECT_EQ(Vector_size(three), 3);
    EXPECT_EQ(Iterator_hasNext(it), 1);

    Iterator_Destroy(it);
    ListIterator_Destroy(at);
    Vector_Destroy(three);
}

TEST(Lists, ListViewsOfAVector) {
    Vector* five = newVectorOf({"0", "1", "2", "3", "4"});
    List* view = List_Create();
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(view), 0);
    AbstractList_subList(five, 1, 3, view);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(view), 0);
    EXPECT_EQ(List_size(view), 2);
    EXPECT_EQ(List_isEmpty(view), 0);

    List* inner = List_Create();
    // Indices count from the start of the view, not of the vector: 1 to 2 within ["1", "2"] is the
    // single element "2".
    List_subList(view, 1, 2, inner);
    EXPECT_EQ(List_size(inner), 1);
    ListIterator* at = ListIterator_Create();
    // Position 2 is the end of the view, so nothing follows, even though the vector itself goes on
    // with "3" and "4".
    List_listIterator_1(view, 2, at);
    EXPECT_EQ(ListIterator_hasNext(at), 0);
    List_listIterator(view, at);
    EXPECT_EQ(ListIterator_hasNext(at), 1);
    Iterator* it = Iterator_Create();
    List_iterator(view, it);
    EXPECT_EQ(Iterator_hasNext(it), 1);

    // The view is the vector's own range: changing one changes the other.
    Vector* xy = newVectorOf({"x", "y"});
    // The view [1, 2] becomes [x, y, 1, 2] and then [x, y, 1, 2, x, y], all between the vector's 0
    // and 3. "inner", "at" and "it" were made before this change; Java's sublists and iterators do
    // not survive such a change to their list, so from here on they are only destroyed.
    EXPECT_EQ(List_addAll(view, 0, passedAs<Collection>(xy)), 1);
    EXPECT_EQ(List_addAll_1(view, passedAs<Collection>(xy)), 1);
    EXPECT_EQ(listText(five), "[0, x, y, 1, 2, x, y, 3, 4]");
    EXPECT_EQ(List_containsAll(view, passedAs<Collection>(xy)), 1);
    // The view is back to ["1", "2"], whose Java hash is 31 * (31 + 49) + 50 = 2530, hence the
    // nonzero check that follows.
    EXPECT_EQ(List_removeAll(view, passedAs<Collection>(xy)), 1);
    EXPECT_EQ(List_hashCode(view) != 0, true);
    // Neither "1" nor "2" occurs in [x, y], so retaining empties the view, while the vector keeps
    // what lies outside the range.
    EXPECT_EQ(List_retainAll(view, passedAs<Collection>(xy)), 1);
    EXPECT_EQ(List_isEmpty(view), 1);
    EXPECT_EQ(listText(five), "[0, 3, 4]");
    // Clearing a view affects its own range only. The range is already empty, so the vector's
    // three elements stay.
    List_clear(view);
    EXPECT_EQ(Vector_size(five), 3);

    Iterator_Destroy(it);
    ListIterator_Destroy(at);
    List_Destroy(inner);
    List_Destroy(view);
    Vector_Destroy(xy);
    Vector_Destroy(five);
}

// ---- Collection and the iterations ----

TEST(Collection, BoundByCastToAVectorsObject) {
    Vector* three = newVectorOf({"a", "b", "c"});
    Collection* collection = Collection_Create();
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(collection), 0);
    EXPECT_EQ(Collection_size(collection), 0);  // unbound: the default, no Java call

    // The cast binds the collection to the vector's own Java object rather than to a copy, so
    // changes made through either wrapper are seen by both.
    BaseJavaClass_castInto(nullptr, three, collection);
    EXPECT_EQ(Collection_size(collection), 3);
    EXPECT_EQ(Collection_isEmpty(collection), 0);
    EXPECT_EQ(Collection_hashCode(collection), Vector_hashCode(three));
    // The same wrapper may serve as object and argument in one call.
    EXPECT_EQ(Collection_containsAll(collection, collection), 1);

    Vector* b = newVectorOf({"b"});
    // [a, b, c] becomes [a, b, c, b]; removeAll then takes out both b's, so [a, c] is left, read
    // through the vector.
    EXPECT_EQ(Collection_addAll(collection, passedAs<Collection>(b)), 1);
    EXPECT_EQ(Collection_removeAll(collection, passedAs<Collection>(b)), 1);
    EXPECT_EQ(listText(three), "[a, c]");
    // The argument is the very object being filtered, so each element is kept and the answer 0
    // means unchanged.
    EXPECT_EQ(Collection_retainAll(collection, passedAs<Collection>(three)), 0);  // nothing to drop

    Iterator* it = Iterator_Create();
    Collection_iterator(collection, it);
    EXPECT_EQ(Iterator_hasNext(it), 1);
    Collection_clear(collection);
    EXPECT_EQ(Vector_size(three), 0);
    // The iterator is fetched anew after the clear, so its answer describes the emptied
    // collection.
    Collection_iterator(collection, it);
    EXPECT_EQ(Iterator_hasNext(it), 0);

    Iterator_Destroy(it);
    Collection_Destroy(collection);
    Vector_Destroy(b);
    Vector_Destroy(three);
}

TEST(Collection, EmptyWrappersMakeAndReleaseNoJavaObject) {
    int baseline = bvx::testing::liveReferences();
    Iterator* it = Iterator_Create();
    ASSERT_NE(it, nullptr);
    EXPECT_NE(BaseJavaClass_isWrappedObjectNull(it), 0);
    // The wrapper knows its Java class although it holds no object of it.
    EXPECT_NE(it->getClass(), nullptr);
    EXPECT_EQ(Iterator_hasNext(it), 0);
    Iterator_remove(it);
    Iterator_Destroy(it);
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);

    // Create and destroy are paired behind base-class pointers so that one loop covers the
    // different kinds. Each destroy casts back to the exact type that its create returned; a pair
    // that mixed two types would be undefined behaviour. The lambdas capture nothing, which lets
    // them convert to plain function pointers.
    struct Empty {
        BaseJavaClass* (*create)();
        void (*destroy)(BaseJavaClass*);
    } kinds[] = {
        {[]() -> BaseJavaClass* { return Collection_Create(); }, [](BaseJavaClass* p) { Collection_Destroy(static_cast<Collection*>(p)); }},
        {[]() -> BaseJavaClass* { return ListIterator_Create(); }, [](BaseJavaClass* p) { ListIterator_Destroy(static_cast<ListIterator*>(p)); }},
        {[]() -> BaseJavaClass* { return Enumeration_Create(); }, [](BaseJavaClass* p) { Enumeration_Destroy(static_cast<Enumeration*>(p)); }},
        {[]() -> BaseJavaClass* { return AbstractCollection_Create(); }, [](BaseJavaClass* p) { AbstractCollection_Destroy(static_cast<AbstractCollection*>(p)); }},
        {[]() -> BaseJavaClass* { return AbstractList_Create(); }, [](BaseJavaClass* p) { AbstractList_Destroy(static_cast<AbstractList*>(p)); }},
        {[]() -> BaseJavaClass* { return AbstractSequentialList_Create(); }, [](BaseJavaClass* p) { AbstractSequentialList_Destroy(static_cast<AbstractSequentialList*>(p)); }},
        {[]() -> BaseJavaClass* { return List_Create(); }, [](BaseJavaClass* p) { List_Destroy(static_cast<List*>(p)); }},
    };
    for (const Empty& kind : kinds) {
        BaseJavaClass* wrapper = kind.create();
        EXPECT_NE(wrapper->isWrappedObjectNull(), 0) << wrapper->getClassName();
        kind.destroy(wrapper);
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);

    // A null object or out-parameter makes the function a no-op: what the caller holds stays as
    // it was, and nothing is left registered.
    EXPECT_EQ(Collection_size(nullptr), 0);
    // The default 0 is returned for a null object, not the -1 that a real iterator at its start
    // would give.
    EXPECT_EQ(ListIterator_previousIndex(nullptr), 0);
    Vector* abc = newVectorOf({"a", "b", "c"});
    Iterator* held = Iterator_Create();
    Collection_iterator(passedAs<Collection>(abc), held);
    ASSERT_EQ(Iterator_hasNext(held), 1);
    // The reference itself is remembered: an iterator that was quietly replaced would also answer
    // hasNext with 1, so that answer alone would not show that the wrapper was left alone.
    jobject bound = held->getObject();
    int registered = bvx::testing::liveReferences();
    Collection_iterator(nullptr, held);
    EXPECT_EQ(held->getObject(), bound);
    Collection_iterator(passedAs<Collection>(abc), nullptr);
    // Reference counts are compared while "held" is still bound, so a temporary registered by one
    // of the no-op calls would show up here.
    EXPECT_EQ(bvx::testing::liveReferences(), registered);
    Iterator_Destroy(held);
    Vector_Destroy(abc);
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

// The temporaries of the collection and table-model wrappers (string arguments and results,
// wrapper arguments and results, an array of listeners as a result; no member of these classes
// takes an array) from threads that the host leaves detached: the VM ends up with as many JNI
// global references as before.
TEST(CollectionStress, MostlyDetachedThreadsLeaveNoGlobalReference) {
    // The vector doubles as the model's column names, so column "c" has index 2 in the lookups
    // below.
    Vector* abc = newVectorOf({"a", "b", "c"});
    DefaultTableModel* model = DefaultTableModel_Create_3(abc, 2);
    TableModelListener* listener = TableModelListener_Create();
    listener->setObjectFirstTime(bvx::testing::newGlobalObject("standin/fixture/RecordingTableModelListener"));
    AbstractTableModel_addTableModelListener(model, listener);
    // Runs concurrently on several threads. The shared vector and model are only read; what
    // changes is created and destroyed within each call. An ASSERT that fails returns from the
    // lambda at once and skips the Destroy calls, so one failed check can make the reference
    // counts at the end fail too.
    auto members = [&](int) {
        Vector* copy = Vector_Create_3(passedAs<Collection>(abc));
        ASSERT_EQ(listText(copy), "[a, b, c]");
        ASSERT_EQ(Vector_containsAll(copy, passedAs<Collection>(abc)), 1);
        List* part = List_Create();
        // The range 1 to 3 of [a, b, c] is [b, c], so the out-parameter comes back bound.
        Vector_subList(copy, 1, 3, part);
        ASSERT_EQ(BaseJavaClass_isWrappedObjectNull(part), 0);
        Enumeration* elements = Enumeration_Create();
        Vector_elements(copy, elements);
        ASSERT_EQ(Enumeration_hasMoreElements(elements), 1);
        JString* name = JString_Create();
        JString_setASCII(name, "c");
        ASSERT_EQ(AbstractTableModel_findColumn(model, name), 2);
        TableModelListenerArray* listeners = TableModelListenerArray_Create();
        // The result array takes a reference to the one registered listener, which destroying the
        // array has to give back.
        AbstractTableModel_getTableModelListeners(model, listeners);
        ASSERT_EQ(TableModelListenerArray_getLength(listeners), 1);
        TableModelListenerArray_Destroy(listeners);
        JString_Destroy(name);
        Enumeration_Destroy(elements);
        List_Destroy(part);
        Vector_Destroy(copy);
    };
    // Once first, on threads too: class lookups and the VM's first use of a thread keep what they
    // make for good.
    bvx::testing::runOnThreads(4, 2, members, 1);
    // Both counts are taken after the warm-up run, so that references kept for good are already
    // included. One is what the bridge has registered, the other what the VM holds as JNI globals;
    // a leak outside the bridge's bookkeeping shows only in the second.
    int registered = bvx::testing::liveReferences();
    int globals = bvx::testing::jniGlobalReferences();
    bvx::testing::runOnThreads(4, 300, members, 1);
    EXPECT_TRUE(bvx::testing::noGlobalReferencesLeftSince(globals));
    EXPECT_EQ(bvx::testing::liveReferences(), registered);
    TableModelListener_Destroy(listener);
    DefaultTableModel_Destroy(model);
    Vector_Destroy(abc);
}

}  // namespace
