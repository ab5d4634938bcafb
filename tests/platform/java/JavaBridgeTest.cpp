#include <gtest/gtest.h>

#include "engine/async/MainThread.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaVm.h"

namespace {

using namespace platform::java;

// A made-up class exercising every kind of member and result.
class JavaBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests(false);
        vm().Define("com.example.Base").Method("describe", "()Ljava/lang/String;", [](const CallContext& c) -> Value {
            return "base of " + c.self->ClassName();
        });
        vm().Define("com.example.Sample", "com.example.Base")
            .StaticField("counter", "I", int32_t{7})
            .Constructor("(Ljava/lang/String;)V",
                         [](const CallContext& c) -> Value {
                             c.self->SetField("name", c.String(0));
                             return {};
                         })
            .Static("noop", "()V", [](const CallContext&) -> Value { return int32_t{1}; })
            .Static("text", "()Ljava/lang/String;", [](const CallContext&) -> Value { return "hello"; })
            .Static("nothing", "()Ljava/lang/String;", [](const CallContext&) -> Value { return {}; })
            .Static("flag", "(Z)Z", [](const CallContext& c) -> Value { return !std::get<bool>(c.At(0)); })
            .Static("twice", "(I)I", [](const CallContext& c) -> Value { return 2 * std::get<int32_t>(c.At(0)); })
            .Static("big", "(J)J", [](const CallContext& c) -> Value { return std::get<int64_t>(c.At(0)) + 1; })
            .Static("half", "(F)F", [](const CallContext& c) -> Value { return std::get<float>(c.At(0)) / 2; })
            .Static("words", "()[Ljava/lang/String;", [](const CallContext&) -> Value { return StringArray{"a", "b"}; })
            .Static("make", "(Ljava/lang/String;)Lcom/example/Sample;",
                    [](const CallContext& c) -> Value {
                        auto o = std::make_shared<Instance>("com.example.Sample");
                        o->SetField("name", c.String(0));
                        return o;
                    })
            .Static("nameOf", "(Lcom/example/Base;)Ljava/lang/String;",
                    [](const CallContext& c) -> Value {
                        return std::get<ObjectPtr>(c.At(0))->GetField("name");
                    })
            .Method("greet", "(Ljava/lang/String;)Ljava/lang/String;", [](const CallContext& c) -> Value {
                return c.String(0) + " " + std::get<std::string>(c.self->GetField("name"));
            });
    }
    static JavaVm& vm() { return JavaVm::Get(); }
};

TEST_F(JavaBridge, StaticCallsReturnEveryResultKind) {
    JavaClass sample("com.example.Sample");
    sample.CallStatic("noop");
    EXPECT_EQ(sample.CallStatic<std::string>("text"), "hello");
    EXPECT_EQ(sample.CallStatic<std::string>("nothing"), "");
    EXPECT_EQ(sample.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);
    EXPECT_FALSE(sample.CallStatic<bool>("flag", true));
    EXPECT_EQ(sample.CallStatic<int32_t>("twice", int32_t{21}), 42);
    EXPECT_EQ(sample.CallStatic<int64_t>("big", int64_t{1} << 40), (int64_t{1} << 40) + 1);
    EXPECT_FLOAT_EQ(sample.CallStatic<float>("half", 0.5f), 0.25f);
    EXPECT_EQ(sample.CallStatic<StringArray>("words"), (StringArray{"a", "b"}));
    JavaObject made = sample.CallStatic<JavaObject>("make", "zed");
    ASSERT_TRUE(made);
    EXPECT_EQ(made.ClassName(), "com.example.Sample");
    // A void method's result is dropped even when the implementation returns one.
    EXPECT_TRUE(IsNull(sample.CallStaticWithSignature("noop", "()V", {})));
}

TEST_F(JavaBridge, ObjectsAreBuiltCalledAndReadThroughTheirClassChain) {
    JavaObject o = JavaObject::New("com.example.Sample", "Ann");
    EXPECT_EQ(o.Call<std::string>("greet", "Hi"), "Hi Ann");
    EXPECT_EQ(o.Call<std::string>("describe"), "base of com.example.Sample");  // inherited
    EXPECT_EQ(o.Get<std::string>("name"), "Ann");
    o.Set("name", std::string("Bo"));
    EXPECT_EQ(o.Get<std::string>("name"), "Bo");
    // A subclass instance is accepted where the base class is declared.
    EXPECT_EQ(JavaClass("com.example.Sample").CallStatic<std::string>("nameOf", o), "Bo");

    JavaClass sample("com.example.Sample");
    EXPECT_EQ(sample.GetStatic<int32_t>("counter"), 7);
    sample.SetStatic("counter", int32_t{8});
    EXPECT_EQ(sample.GetStatic<int32_t>("counter"), 8);
}

TEST_F(JavaBridge, UnregisteredClassThrowsClassNotFound) {
    try {
        JavaClass missing("com.example.Missing");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.Missing");
    }
    EXPECT_THROW(JavaObject::New("com.example.Missing"), JavaException);
    vm().SetClassLoadFailure("com.example.Sample", true);
    EXPECT_THROW(JavaClass("com.example.Sample"), JavaException);
    vm().SetClassLoadFailure("com.example.Sample", false);
    EXPECT_NO_THROW(JavaClass("com.example.Sample"));
}

TEST_F(JavaBridge, MissingMembersThrowWithTheJniTexts) {
    JavaClass sample("com.example.Sample");
    try {
        sample.CallStatic<int32_t>("twice", std::string("x"));  // wrong argument type
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchMethodError");
        EXPECT_EQ(e.Message(),
                  "no static method with name='twice' signature='(Ljava/lang/String;)I' in class Lcom/example/Sample;");
    }
    EXPECT_THROW(sample.CallStatic<int32_t>("text"), JavaException);      // wrong result type
    EXPECT_THROW(sample.GetStatic<std::string>("counter"), JavaException);  // wrong field type
    EXPECT_THROW(sample.GetStatic<int32_t>("absent"), JavaException);
    EXPECT_THROW(JavaObject::New("com.example.Sample", int32_t{1}), JavaException);
    try {
        JavaObject().Call("greet", "x");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.NullPointerException");
    }
}

TEST_F(JavaBridge, ScriptedJavaExceptionReachesTheCaller) {
    vm().ScriptThrow("com.example.Sample", "text", "java.lang.RuntimeException", "device busy", 1);
    JavaClass sample("com.example.Sample");
    try {
        sample.CallStatic<std::string>("text");
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.RuntimeException: device busy");
        EXPECT_EQ(e.StackTrace(), "java.lang.RuntimeException: device busy\n\tat com.example.Sample.text");
    }
    EXPECT_EQ(sample.CallStatic<std::string>("text"), "hello");  // scripted for one call only

    // An implementation may throw by itself; the exception is passed through unchanged.
    vm().Define("com.example.Thrower").Static("go", "()V", [](const CallContext&) -> Value {
        throw JavaException("java.lang.IllegalArgumentException", "bad");
    });
    EXPECT_THROW(JavaClass("com.example.Thrower").CallStatic("go"), JavaException);
}

TEST_F(JavaBridge, CallLogRecordsEveryCrossing) {
    JavaObject o = JavaObject::New("com.example.Sample", "Ann");
    JavaClass("com.example.Sample").CallStatic<int32_t>("twice", int32_t{3});
    o.Call<std::string>("greet", "Yo");

    auto calls = vm().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, CallKind::Constructor);
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[1].kind, CallKind::Static);
    EXPECT_EQ(calls[1].member, "twice");
    EXPECT_EQ(calls[1].signature, "(I)I");
    EXPECT_EQ(calls[1].args, std::vector<Value>{int32_t{3}});
    EXPECT_TRUE(calls[1].onMainThread);
    EXPECT_EQ(calls[2].kind, CallKind::Instance);
    EXPECT_EQ(vm().CallsTo("com.example.Sample", "greet").size(), 1u);
    vm().ClearCalls();
    EXPECT_TRUE(vm().Calls().empty());
}

}  // namespace
