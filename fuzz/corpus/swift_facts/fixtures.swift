enum QuorbelFixtures {
  static let user: User = .init()
  static let bad = User()
  static func make(count: Int) -> User { .init() }
  static func view() -> some View { Text("") }
  static let a: User = .init(), b: User = .init()
  public static var title: String { "t" }
  static let shape: some Shape = Circle()
  static func generic<T>() -> T { fatalError() }
  static func nothing() {}
  static func loader() async throws -> Loader { Loader() }
  fileprivate static func theme() -> Theme { Theme() }
  func notStatic() -> User { .init() }
  let instance: User
  init() {}
  case one
  struct Nested { static let n: Int = 1; var v: Int }
}
extension QuorbelFixtures {
  static var later: Int? { nil }
}
extension Other.QuorbelFixtures {
  static let ignored: Int = 0
}
