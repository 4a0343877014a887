Before [Name].
Last[ghost]
never
